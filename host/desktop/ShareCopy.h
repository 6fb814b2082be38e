// Sharing on a desktop: a copy of the image in the user's pictures folder.
#pragma once

#include <ctime>
#include <string>

struct ShareResult
{
    bool ok = false;
    // The copy's path, or why there is none.
    std::string pathOrError;
};

// Copies SOURCE to PICTURES/Tintabel/tintabel-YYYYMMDD-HHMMSS.png (".gif" for
// a GIF; local time of `when`), adding "-2", "-3", … rather than replacing an
// earlier share.
// The copy appears complete or not at all.
ShareResult CopyShareImage(const std::string& source, const std::string& picturesDir, std::time_t when);

// Copies SOURCE into FOLDER (created when missing) as PREFIX-YYYYMMDD-HHMMSS
// EXTENSION, never over another file; the copy appears complete or not at all.
ShareResult CopyUnderStampedName(const std::string& source, const std::string& folder,
                                 const std::string& prefix, const std::string& extension, std::time_t when);
