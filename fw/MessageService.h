#pragma once
// Message boxes. The game asks for a box with a text (Big5, or UTF-8 for the
// graphics library's own texts), a caption and a style, and gets back the
// button pressed. The windowed front end installs its own service; tests
// install a recording one. Callable from any thread.
#include "fw/CString.h"

#include <mutex>
#include <string>
#include <vector>

// Buttons.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button.
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFMASK = 0xF00;

// Results, as the dialogs return them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageRequest {
    std::string text;    // Big5 unless utf8 is set
    std::string caption; // Big5 unless utf8 is set; empty: the program's title
    bool utf8 = false;
    unsigned style = MB_OK;
};

class CMessageService {
public:
    virtual ~CMessageService() = default;
    virtual int Show(const MessageRequest& request) = 0;
};

// The service in use. Without one installed, boxes go to standard error and
// answer with their default button.
void SetMessageService(CMessageService* service);
CMessageService& GetMessageService();

// The answer a box gives when nobody can press a button: the default button
// of its style (No for a Yes/No box with the second button as default).
int DefaultMessageResult(unsigned style);

int AfxMessageBox(const CString& text, unsigned style = MB_OK);
// A string-table text, with arg in place of "%1".
int AfxMessageBox(unsigned stringId, unsigned style = MB_OK, const CString& arg = CString());
// A UTF-8 text and caption shown exactly as given.
int MessageBoxUtf8(const std::string& text, const std::string& caption, unsigned style = MB_OK);

// Keeps every request and answers from a queue of results (default button
// when the queue is empty). For tests.
class CRecordingMessageService : public CMessageService {
public:
    int Show(const MessageRequest& request) override;
    std::vector<MessageRequest> Requests() const;
    std::size_t Count() const;
    void Clear();
    void QueueAnswer(int result);

private:
    mutable std::mutex m_lock;
    std::vector<MessageRequest> m_requests;
    std::vector<int> m_answers;
};

// Installs a recording service for the lifetime of the object and puts the
// previous one back afterwards.
class CScopedMessageService {
public:
    explicit CScopedMessageService(CMessageService* service);
    ~CScopedMessageService();
    CScopedMessageService(const CScopedMessageService&) = delete;
    CScopedMessageService& operator=(const CScopedMessageService&) = delete;

private:
    CMessageService* m_previous;
};
