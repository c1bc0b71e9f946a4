#pragma once

#include "metadata/MetaVariablesClass.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

// While it lives, the pattern variables read the time as 13 December 2026, 09:05:07 local time
// and write dates in US English; the clock and the locale before come back after.
class VariablesClock {
public:
    VariablesClock() : m_savedLocale(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MetaVariablesClass::clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)); };
    }
    ~VariablesClock()
    {
        MetaVariablesClass::clock = {};
        QLocale::setDefault(m_savedLocale);
    }
    VariablesClock(const VariablesClock&) = delete;
    VariablesClock& operator=(const VariablesClock&) = delete;

private:
    QLocale m_savedLocale;
};
