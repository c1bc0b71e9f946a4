#pragma once

#include "platform/Date.h"

#include <QString>

#include <optional>

// The program's own date-and-time text: the weekday's first two letters, the short date and
// the long time ("Su, 12/13/26, 3:04:05 PM"), and its reader. No date is nil.
class parseDateTime {
public:
    QString GetSpecialDateFormat(const std::optional<Date>& date) const;
    std::optional<Date> getdatefromSpecialdateformat(const QString& text) const;
    // Whether the date part of such a text reads as a date; the reader above keeps today's
    // date for one that does not.
    bool readsDate(const QString& text) const;
    // The first character that is neither a blank nor a digit; empty when there is none.
    QString whatseparator(const QString& text) const;
};
