/*
 * Beeps, shows the alert with up to three button captions and returns its answer. While the alert
 * is up, globalrunning::EdialogLock stays at 1; it goes back to 0 on a normal answer and on an
 * exception alike, and an exception is reported and answered as 0.
 */
#include "filesystem/ItemQuestions.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "platform/AlertPresenter.h"
#include "platform/SystemBeep.h"

namespace ItemQuestions {

int ask(const QString& text, const QString& caption1, const QString& caption2, const QString& caption3)
{
    try {
        AlertRequest request;
        request.message = text;
        request.captions[0] = caption1;
        request.captions[1] = caption2;
        request.captions[2] = caption3;
        SystemBeep::current().beep();
        // The rest of the program keeps quiet while the question is up.
        globalrunning::EdialogLock = 1;
        const int answer = AlertPresenter::current().ask(request);
        globalrunning::EdialogLock = 0;
        return answer;
    } catch (...) {
        globalrunning::EdialogLock = 0;   // never left locked
        Exc::MR(std::current_exception(), QStringLiteral("ItemQuestions.ask"));
        return 0;
    }
}

void inform(const QString& text)
{
    ask(text, QStringLiteral("OK"));
}

}
