#pragma once
// The share sheet: hands a file, a subject and a text to the user. On this platform the request
// is written where the user can find it, the text goes to the clipboard when there is a window,
// and the request is logged. The outcome (shared or cancelled) is never reported. Main thread.

#include <string>

namespace ts {

/// What to share; leave a part empty to omit it.
struct ShareRequest {
    std::string file;  ///< Path of the file to share (read when the sheet opens).
    std::string subject;
    std::string text;
};

class ShareSheet {
  public:
    /// Opens the share sheet with `request` and returns at once.
    static void share(const ShareRequest& request);
};

}  // namespace ts
