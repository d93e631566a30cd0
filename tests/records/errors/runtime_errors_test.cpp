#include <gtest/gtest.h>

#include <cerrno>

#include "platform/posix/refusal.h"
#include "records/errors/runtime_errors.h"

// The system's reason for refusing an open, through its class, to the number
// the report shows.
TEST(OpenErrorNumber, MapsTheSystemsReasonToTheRunTimeError) {
    struct Case {
        int reason;
        int error_number;
    };
    const Case cases[] = {
        {ENOENT, 29},  {ENOTDIR, 29},                                  // file or path not found
        {EEXIST, 10},                                                  // new file exists
        {EACCES, 9},   {EPERM, 9},    {EROFS, 9},   {EISDIR, 9},       // access refused
        {ENXIO, 42},   {ENODEV, 42},                                   // no such device
        {ENAMETOOLONG, 43}, {EINVAL, 43}, {EILSEQ, 43},                // bad name
        {EMFILE, 30},  {ENFILE, 30},  {ETXTBSY, 30}, {EBUSY, 30},      // every other reason
        {ELOOP, 30},   {ENOSPC, 30},  {EIO, 30},    {ENOMEM, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(open_error_number(platform::refusal_of(c.reason)), c.error_number) << "errno " << c.reason;
}
