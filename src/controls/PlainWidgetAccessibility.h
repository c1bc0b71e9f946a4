#pragma once

// The accessibility interface of the program's own plain widgets (classes of its own all the
// way down to QWidget), given at once: Qt would otherwise look for an accessibility plugin
// under each of their class names, and every such look reads the metadata of each image-format
// plugin the program carries. The interface is the one Qt gives a plain QWidget.
namespace PlainWidgetAccessibility {

// Once per process; later calls do nothing.
void install();

}
