#include <QtPlugin>

// Test programs on the preview floor and above read our own picture formats through
// QImageReader as the program does.
Q_IMPORT_PLUGIN(OwnImageFormatsPlugin)
