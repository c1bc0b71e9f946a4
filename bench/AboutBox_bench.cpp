#include "app/splash.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// The widgets need an application; the benchmark's own main makes none. It stays to the end:
// destroyed among the exit handlers, it would go after Qt's own statics and crash.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pendrimory_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application)
}

// One second of the open about box: its timer's 100 steps of the rising credits, each drawn at
// once. The time per iteration over a second is the share of a core the box takes.
void BM_AboutBoxCreditsSecond(benchmark::State& state)
{
    ensureApplication();
    splash* box = splash::get();
    box->show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int step = 0; step < 100; ++step)
            box->textscrolltimer_Action();
    }
    delete box;   // before the application, which a closed box would outlive until exit
}
BENCHMARK(BM_AboutBoxCreditsSecond)->Unit(benchmark::kMillisecond);

}
