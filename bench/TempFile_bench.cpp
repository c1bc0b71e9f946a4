#include "items/TempFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// One sidecar-sized file replaced through a temporary file, as a label batch does for each
// item: without a journal (argument 0), and recorded in and forgotten from one (1), as the
// program does since every temporary file is journalled.
static void BM_TempFileCommit(benchmark::State& state)
{
    QTemporaryDir folder;
    const QByteArray target = QFile::encodeName(folder.filePath(QStringLiteral("._photo.jpg")));
    TempFile::setJournal(state.range(0) != 0 ? QFile::encodeName(folder.filePath(QStringLiteral("journal")))
                                             : QByteArray());
    const QByteArray sidecar(4096, 's');
    for (auto _ : state) {
        TempFile temp(target);
        temp.write(sidecar);
        if (temp.commit() != 0)
            state.SkipWithError("commit failed");
    }
    TempFile::setJournal({});
}
BENCHMARK(BM_TempFileCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
