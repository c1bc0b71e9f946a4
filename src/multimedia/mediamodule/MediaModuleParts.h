#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <memory>

class ImageBudget;
class MovieStillSource;

// The module's two halves, gathered into its interface by MediaModuleEntry.cpp.
namespace MediaModuleParts {

std::unique_ptr<MovieStillSource> openMovie(const QByteArray& nativePath);
int decodeCameraRaw(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
