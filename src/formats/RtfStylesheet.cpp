#include "formats/RtfStylesheet.h"

void RtfStylesheet::Parse(RtfInput& input)
{
    int depth = 1;
    QByteArray word;
    int parameter = 0;
    while (!input.eof()) {
        const int c = input.get();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            if (word.compare("s", Qt::CaseInsensitive) == 0) {
                id = parameter;
            } else if (word.compare("sbasedon", Qt::CaseInsensitive) == 0) {
                sbasedon = parameter;
            } else if (word.compare("snext", Qt::CaseInsensitive) == 0) {
                snext = parameter;
            } else if (word == "*") {
                RtfModule::RtfIgnoreGroup(input);
                --depth;
            } else if (commands.size() < kMaxCommands) {
                commands.append(word);
                parameters.append(parameter);
            }
        } else if (c != ' ' && c != '\r' && c != '\n') {
            input.putBack();
            label = QString::fromLatin1(RtfModule::RtfParseLabel(input));
        }
        if (depth <= 0)
            return;
    }
}
