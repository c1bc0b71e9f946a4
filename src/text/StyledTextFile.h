#pragma once

#include <QByteArray>

class FolderItem;
class QTextDocument;

// Classic styled text: the data fork in Mac OS Roman with carriage returns, and the
// style runs of a 'styl' resource in the file's resource fork.
namespace StyledTextFile {

// Replaces document's contents with file's text and style runs. A file without a 'styl'
// resource loads as plain text. Answers a result code; on failure document is untouched.
int load(const FolderItem& file, QTextDocument& document);

// Applies the runs of a 'styl' resource (read by formats/StyledTextRuns) to a document that
// already holds the text. Runs that start past the end of the text, and the part of a
// resource cut short, are ignored.
void applyStyleRuns(const QByteArray& styl, QTextDocument& document);

}
