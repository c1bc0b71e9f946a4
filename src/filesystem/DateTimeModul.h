#pragma once

// Catalog dates between UTC and local time, both as seconds since 1904-01-01 00:00:00.
// 0 ("never set") stays 0 both ways.
namespace DateTimeModul {

double ConvertLocalToUTCDateTime(double seconds);
double ConvertUTCToLocalDateTime(double seconds);

}
