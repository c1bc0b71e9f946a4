#pragma once

#include <QString>

#include <exception>

// The exception logger. Every method that can fail ends in
//     catch (...) { Exc::MR(std::current_exception(), "Location"); return <failure>; }
namespace Exc {

void MR(std::exception_ptr error, const QString& location);
void Merrr(std::exception_ptr error, const QString& location, const QString& parameter);

}
