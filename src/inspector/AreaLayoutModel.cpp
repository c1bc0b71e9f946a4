/*
 * Holds the layout state that the bars and windows share and announces changes by signal. Each
 * setter returns early on an equal value, so a handler that sets the same value again starts no
 * endless loop, and it stores before emitting, so handlers already read the new state.
 */
#include "inspector/AreaLayoutModel.h"

namespace {

constexpr int kFirstArea = 2;
constexpr int kLastArea = 4;

}

AreaLayoutModel::AreaLayoutModel(QObject* parent)
    : QObject(parent)
{
}

AreaLayoutModel::~AreaLayoutModel() = default;

AreaLayoutModel& AreaLayoutModel::standard()
{
    // Built on the first call, then shared by every caller.
    static AreaLayoutModel model;
    return model;
}

void AreaLayoutModel::setEzu1(int zoomedIn)
{
    if (m_ezu1 == zoomedIn)
        return;
    m_ezu1 = zoomedIn;
    emit zoomChanged(zoomedIn);
}

int AreaLayoutModel::areaState(int area) const
{
    // Areas 2 to 4 use slots 0 to 2; another number reads as 0, and setAreaState ignores it.
    return area >= kFirstArea && area <= kLastArea ? m_areas[std::size_t(area - kFirstArea)] : 0;
}

void AreaLayoutModel::setAreaState(int area, int state)
{
    if (area < kFirstArea || area > kLastArea || m_areas[std::size_t(area - kFirstArea)] == state)
        return;
    m_areas[std::size_t(area - kFirstArea)] = state;
    emit areaStateChanged(area, state);
}

void AreaLayoutModel::setEzuS(int running)
{
    if (m_ezuS == running)
        return;
    m_ezuS = running;
    emit presentationChanged(running);
}

void AreaLayoutModel::setEzuQP(int open)
{
    if (m_ezuQP == open)
        return;
    m_ezuQP = open;
    emit quickPreviewChanged(open);
}

void AreaLayoutModel::setEreduceWinSize(bool reduce)
{
    if (m_reduceWinSize == reduce)
        return;
    m_reduceWinSize = reduce;
    emit reduceWinSizeChanged(reduce);
}
