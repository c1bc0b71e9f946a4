#pragma once

#include "platform/Installable.h"

#include <QObject>

#include <array>

// The live state of the main window's layout: whether the window is zoomed in (ezu1), where
// the preview, info and comment areas are (ezu2, ezu3, ezu4: AreaLayout::kClosed, kInside or
// kOwnWindow), whether a presentation runs (EzuS) and the quick preview is open (ezuQP), and
// the mark that an area was closed or collapsed, which the next placement reads
// (EreduceWinSize). Each change is signalled. The program has one (standard); a test installs
// its own. The preferences keep the three area states; the rest lives for the run.
class AreaLayoutModel : public QObject, public Installable<AreaLayoutModel> {
    Q_OBJECT
public:
    explicit AreaLayoutModel(QObject* parent = nullptr);
    ~AreaLayoutModel() override;

    // The program's one model, made on first use.
    static AreaLayoutModel& standard();

    int ezu1() const { return m_ezu1; }              // 1 zoomed in, 0 zoomed out
    void setEzu1(int zoomedIn);

    int ezu2() const { return m_areas[0]; }
    int ezu3() const { return m_areas[1]; }
    int ezu4() const { return m_areas[2]; }
    void setEzu2(int state) { setAreaState(2, state); }
    void setEzu3(int state) { setAreaState(3, state); }
    void setEzu4(int state) { setAreaState(4, state); }
    // The state of area 2, 3 or 4 by its number; any other area has none (0, and a set is
    // ignored).
    int areaState(int area) const;
    void setAreaState(int area, int state);

    int EzuS() const { return m_ezuS; }              // 1 while a presentation runs
    void setEzuS(int running);
    int ezuQP() const { return m_ezuQP; }            // not 0 while the quick preview is open
    void setEzuQP(int open);

    bool EreduceWinSize() const { return m_reduceWinSize; }
    void setEreduceWinSize(bool reduce);

signals:
    void zoomChanged(int ezu1);
    void areaStateChanged(int area, int state);
    void presentationChanged(int EzuS);
    void quickPreviewChanged(int ezuQP);
    void reduceWinSizeChanged(bool reduce);

private:
    int m_ezu1 = 1;
    std::array<int, 3> m_areas{};    // areas 2 to 4
    int m_ezuS = 0;
    int m_ezuQP = 0;
    bool m_reduceWinSize = false;
};
