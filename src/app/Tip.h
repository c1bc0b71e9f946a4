#pragma once

#include "multimedia/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <thread>
#include <vector>

class Canvas;
class HelpButton;
class QCheckBox;
class TembryButton;

// Pages through the tip pictures of the program's region, one at a time.
class Tip : public QWidget {
    Q_OBJECT
public:
    Tip();
    ~Tip() override;

    // The open window, or a new one; the caller shows it.
    static Tip* get();

    void mnext();
    void mprev();

    void ca_Paint(Graphics& g);
    void CheckBox1_Open();
    void CheckBox1_Action();
    void bprev_open();
    void bprev_action();
    void bnext_open();
    void bnext_action();

    // One entry per page found; a page is decoded when it is first shown (the first one on a
    // thread of its own from the opening on), so an entry stays empty until then, and for good
    // when the page is no picture.
    std::vector<PictureRef> bp;
    int count = 0;                // index in bp of the page shown

    Canvas* ca = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TembryButton* bprev = nullptr;
    TembryButton* bnext = nullptr;
    HelpButton* help = nullptr;

private:
    void loadPictures();
    PictureRef page(int index);
    // An arrow that has no page to go to is disabled.
    void enableArrows();

    void decodeFirstPage();
    void takeFirstPage();

    std::vector<QByteArray> m_unread;   // each page's file as read at opening, until decoded
    // The first page, decoded while the start-up goes on; taken when it is first drawn.
    std::thread m_firstDecode;
    QImage m_firstImage;                // written by that thread alone until it is joined
};
