#pragma once
// The graphics library's one error box. Every failure of the library is
// reported here with a code and a short context ("PatAlloc2 0x8") and then
// the library carries on. The texts are Japanese and stay UTF-8 all the way to
// the box. Tests (and anything headless) install a sink to see the reports
// instead of a box.
//
// A report made while the thread holds the pattern store's lock is held back
// and shown as soon as the thread lets the lock go, so no box ever waits for a
// click with the store locked (the render thread and the dialogs meet there).
#include <functional>
#include <string>

constexpr int KANVO_ERR_NO_RESOURCE = -1;     // a wave resource that does not exist
constexpr int KANVO_ERR_TOO_MANY = -2;        // an archive that would reach past the last pattern
constexpr int KANVO_ERR_NO_MEMORY = -3;       // any failed allocation
constexpr int KANVO_ERR_FILE = -4;            // a file that cannot be opened or read whole
constexpr int KANVO_ERR_BAD_HANDLE = -6;      // the wave mixer refusing an operation
constexpr int KANVO_ERR_DAR_VERSION = -7;     // an archive of an unknown version
constexpr int KANVO_ERR_NOT_INITIALISED = -8; // a display structure never initialised

// Codes 0 and above report nothing.
void KanvoReportError(int code, const std::string& context);

// The text for a code ("error" for a code without one of its own).
const char* KanvoErrorText(int code);
// The whole box text: context, ": ", the code's text and, except for memory
// and file errors, a line break with the plea to tell the author.
std::string KanvoErrorMessage(int code, const std::string& context);
// The box caption.
inline constexpr const char* KANVO_ERROR_CAPTION = "Kanvo Error";

// Where reports go. Without a sink they become a stop box through the message
// service. The sink is called on the reporting thread, never with the store
// locked.
using KanvoErrorSink = std::function<void(int code, const std::string& context)>;
// Installs a sink (an empty one restores the box) and returns the previous one.
KanvoErrorSink KanvoSetErrorSink(KanvoErrorSink sink);

// Installs a sink for the lifetime of the object and puts the previous one back.
class CScopedKanvoErrorSink {
public:
    explicit CScopedKanvoErrorSink(KanvoErrorSink sink);
    ~CScopedKanvoErrorSink();
    CScopedKanvoErrorSink(const CScopedKanvoErrorSink&) = delete;
    CScopedKanvoErrorSink& operator=(const CScopedKanvoErrorSink&) = delete;

private:
    KanvoErrorSink m_previous;
};

// Holds reports made on this thread back while at least one of these lives on
// it; the last one to go shows them in order. The pattern store takes one
// with its lock; other shared stores of the library may do the same.
class CKanvoDeferErrors {
public:
    CKanvoDeferErrors();
    ~CKanvoDeferErrors();
    CKanvoDeferErrors(const CKanvoDeferErrors&) = delete;
    CKanvoDeferErrors& operator=(const CKanvoDeferErrors&) = delete;
};
