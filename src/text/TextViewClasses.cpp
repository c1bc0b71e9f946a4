#include "text/TextViewClasses.h"

#include "text/RtfEditField.h"

namespace TextViewClasses {

QWidget* make(const QString& className, QWidget* parent)
{
    if (className == QLatin1String("RtfEditField"))
        return new RtfEditField(parent);
    return nullptr;
}

}
