/*
 * Sends message box requests through one replaceable service pointer. The free functions fill a
 * MessageRequest and pass it to whatever GetMessageService returns, which is the standard error
 * fallback while the pointer is null. The pointer is not owned, so an installed service must stay
 * alive until it is replaced and no call is still using it.
 */
#include "fw/MessageService.h"

#include "fw/StringTable.h"

#include <atomic>
#include <cstdio>

namespace {

class CStderrMessageService : public CMessageService {
public:
    int Show(const MessageRequest& r) override {
        std::string text = r.utf8 ? r.text : CString(r.text).ToUtf8();
        std::string caption = r.utf8 ? r.caption : CString(r.caption).ToUtf8();
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return DefaultMessageResult(r.style);
    }
};

CStderrMessageService g_stderrService;
std::atomic<CMessageService*> g_service{nullptr};

} // namespace

void SetMessageService(CMessageService* service) { g_service.store(service); }

CMessageService& GetMessageService() {
    // Loaded once, so the test and the return see the same pointer even if another thread swaps
    // the service in between.
    CMessageService* s = g_service.load();
    return s ? *s : g_stderrService;
}

int DefaultMessageResult(unsigned style) {
    bool second = (style & MB_DEFMASK) == MB_DEFBUTTON2;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_YESNO:
        return second ? IDNO : IDYES;
    case MB_YESNOCANCEL:
        // No is the second of the three buttons, so Cancel is not given as a default answer here.
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

int AfxMessageBox(const CString& text, unsigned style) {
    MessageRequest r;
    r.text = text.str();
    r.style = style;
    return GetMessageService().Show(r);
}

int AfxMessageBox(unsigned stringId, unsigned style, const CString& arg) {
    return AfxMessageBox(FormatMessage1(LoadStringId(stringId), arg), style);
}

int MessageBoxUtf8(const std::string& text, const std::string& caption, unsigned style) {
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.utf8 = true;
    r.style = style;
    return GetMessageService().Show(r);
}

int CRecordingMessageService::Show(const MessageRequest& request) {
    // Held over both recording and answering, so two threads cannot take the same queued answer.
    std::lock_guard<std::mutex> g(m_lock);
    m_requests.push_back(request);
    if (!m_answers.empty()) {
        int a = m_answers.front();
        // Answers leave from the front, in the order they were queued.
        m_answers.erase(m_answers.begin());
        return a;
    }
    return DefaultMessageResult(request.style);
}

std::vector<MessageRequest> CRecordingMessageService::Requests() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

std::size_t CRecordingMessageService::Count() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests.size();
}

void CRecordingMessageService::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_requests.clear();
    // Unused answers go too, so they cannot reach a later box.
    m_answers.clear();
}

void CRecordingMessageService::QueueAnswer(int result) {
    std::lock_guard<std::mutex> g(m_lock);
    m_answers.push_back(result);
}

// Reads the raw pointer, so a null is put back as null and the fallback returns. Nested scopes
// must end in reverse order, or an older service is reinstalled.
CScopedMessageService::CScopedMessageService(CMessageService* service) : m_previous(g_service.load()) {
    SetMessageService(service);
}
CScopedMessageService::~CScopedMessageService() { SetMessageService(m_previous); }
