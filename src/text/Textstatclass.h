#pragma once

#include <QString>

// The counts of the text statistics over one text: characters as code points, words, sentences
// and paragraphs, and the kind of its line ends. Computed once, on construction; no window.
class Textstatclass {
public:
    explicit Textstatclass(const QString& s);

    int charactercount = 0;
    int wordcount = 0;
    int sentences = 0;
    int paragraphs = 0;

    // "Dos" for CR LF, "Unix" for LF, "Mac" for CR, by the first line end of the text; "Mac"
    // for a text without any.
    QString Linebreaktype() const;

    // The labels and the values as the statistics window shows them, one line each.
    static QString labels();
    QString values() const;

private:
    void countwords();
    void sentencescount();
    void paragraphscount();

    QString s;
};
