/*
 * Opens a file through the media module and forwards each question to the source it returned; open
 * refuses a null source, so the other methods use m_source unchecked.
 */
#include "multimedia/MovieStill.h"

#include "multimedia/MediaModule.h"

MovieStill::MovieStill(std::unique_ptr<MovieStillSource> source)
    : m_source(std::move(source))
{
}

// Defined here because the header only declares MovieStillSource, and deleting it needs the whole
// type.
MovieStill::~MovieStill() = default;

std::unique_ptr<MovieStill> MovieStill::open(const QByteArray& nativePath)
{
    const MediaModuleApi* module = MediaModule::api();
    if (!module)
        return nullptr;
    std::unique_ptr<MovieStillSource> source = module->openMovie(nativePath);
    if (!source)
        return nullptr;
    return std::unique_ptr<MovieStill>(new MovieStill(std::move(source)));
}

QSize MovieStill::size() const
{
    return m_source->size();
}

double MovieStill::duration() const
{
    return m_source->duration();
}

QImage MovieStill::frameAt(double seconds, QSize target)
{
    return m_source->frameAt(seconds, target);
}
