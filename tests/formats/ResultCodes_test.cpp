/*
 * Runs a table of errno values through the mapping to Mac result codes; zero stays zero, and
 * different errors may share a code, as EIO, EINVAL and ELOOP do with -36.
 */
#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(ResultCodes, ErrnoMapsToTheMacNumbers)
{
    const struct {
        int errnoValue;
        int code;
    } cases[] = {
        {0, 0},          {ENOENT, -43},  {EEXIST, -48},    {EACCES, -5000}, {EPERM, -5000},
        {EBUSY, -47},    {ENOTEMPTY, -47}, {EROFS, -44},   {ENOSPC, -34},   {EDQUOT, -34},
        {ENAMETOOLONG, -37}, {EXDEV, -122}, {ENOMEM, -108}, {EIO, -36},     {EINVAL, -36},
        {ENOTDIR, -120}, {EISDIR, -1302}, {ELOOP, -36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(ResultCodes::fromErrno(c.errnoValue), c.code);
    }
}
