/*
 * Runs the application from start to teardown and carries out its file commands. Run enters the
 * event loop only when InitInstance succeeds and leaves a live main window, and afterwards frees
 * window, document and toolkit in that order. New and Open both pass through MakeDocumentAndFrame,
 * which builds the document, frame and view once and later reuses them, then through
 * InitialUpdateFrame to refresh the view and title. Settings calls fall back to the default value,
 * or to false, while there is no store.
 */
#include "fw/qt/WinApp.h"

#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "fw/qt/Commands.h"
#include "fw/qt/Document.h"
#include "fw/qt/FileDialog.h"
#include "fw/qt/FrameWnd.h"
#include "fw/qt/QtText.h"
#include "fw/qt/View.h"

#include <QApplication>

#include <vector>

CWinApp* CWinApp::s_app = nullptr;

namespace {

// Empty fields are kept so that each field stays at its index: "A\n\nB" gives "A", "" and "B", and
// an empty text gives one empty part.
std::vector<CString> SplitLines(const CString& text) {
    std::vector<CString> parts;
    const std::string& s = text.str();
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = s.find('\n', start);
        parts.emplace_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return parts;
}

} // namespace

CWinApp::CWinApp(const CString& appName) : m_appName(appName) {
    s_app = this;
}

CWinApp::~CWinApp() {
    // The window goes before the document, because the view's destructor still calls RemoveView on
    // it. GetApp keeps answering until both are gone.
    m_mainWnd.reset();
    m_document.reset();
    // A later application object may have taken the place; its pointer must stay.
    if (s_app == this)
        s_app = nullptr;
}

CWinApp* CWinApp::GetApp() {
    return s_app;
}

int CWinApp::Run(int argc, char** argv) {
    if (!QApplication::instance()) {
        // QApplication keeps a reference to the count, so it gets a member that outlives it and
        // not the parameter.
        m_argc = argc;
        m_qtApp = std::make_unique<QApplication>(m_argc, argv);
    }
    if (!m_appName.IsEmpty())
        QApplication::setApplicationDisplayName(ToQString(m_appName));
    // The application ends when its main window goes, not when the last
    // window of any kind closes (a message box after the frame, say).
    QApplication::setQuitOnLastWindowClosed(false);

    // If the window was already closed during InitInstance, its quit call came before the loop and
    // had no effect, so exec would never return.
    if (InitInstance() && m_mainWnd && !m_mainWnd->IsDestroyed())
        QApplication::exec();

    m_mainWnd.reset();
    if (m_document) {
        m_document->OnCloseDocument();
        m_document.reset();
    }
    const int code = ExitInstance();
    m_qtApp.reset();
    return code;
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    return 0;
}

// The path is built from the application name as it stands now, so the name must be set first.
// LoadStdProfileSettings comes afterwards, as the list takes the pointer of this store.
void CWinApp::SetRegistryKey(const CString& company) {
    m_profile =
        std::make_unique<CProfileStore>(CProfileStore::DefaultPath(company.ToUtf8(), m_appName.ToUtf8()));
}

void CWinApp::SetProfileStore(std::unique_ptr<CProfileStore> store) {
    m_profile = std::move(store);
    // The list still points at the store just replaced, so it is made again at the same size and
    // read from the new one.
    if (m_recent)
        LoadStdProfileSettings(m_recent->GetSize());
}

int CWinApp::GetProfileInt(const CString& section, const CString& key, int defaultValue) const {
    return m_profile ? m_profile->GetProfileInt(section, key, defaultValue) : defaultValue;
}

CString CWinApp::GetProfileString(const CString& section, const CString& key,
                                  const CString& defaultValue) const {
    return m_profile ? m_profile->GetProfileString(section, key, defaultValue) : defaultValue;
}

bool CWinApp::WriteProfileInt(const CString& section, const CString& key, int value) {
    return m_profile && m_profile->WriteProfileInt(section, key, value);
}

bool CWinApp::WriteProfileString(const CString& section, const CString& key, const CString& value) {
    return m_profile && m_profile->WriteProfileString(section, key, value);
}

void CWinApp::LoadStdProfileSettings(int size) {
    m_recent = std::make_unique<CRecentFileList>(m_profile.get(), size);
    m_recent->ReadList();
}

void CWinApp::AddToRecentFileList(const CString& path) {
    if (!m_recent)
        return;
    m_recent->Add(path);
    // Kept at once, so the list survives however the session ends.
    m_recent->WriteList();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate docTemplate) {
    m_template = std::make_unique<CSingleDocTemplate>(std::move(docTemplate));
}

CString CWinApp::GetDocString(int index) const {
    if (!m_template)
        return CString();
    const std::vector<CString> parts = SplitLines(LoadStringId(m_template->resourceId));
    return (index >= 0 && index < static_cast<int>(parts.size())) ? parts[static_cast<std::size_t>(index)]
                                                                  : CString();
}

bool CWinApp::MakeDocumentAndFrame() {
    if (m_document)
        return true;
    if (!m_template || !m_template->makeDocument || !m_template->makeFrame || !m_template->makeView)
        return false;
    // Everything stays in local owners until the view exists, so a failure leaves the members null
    // and a later call can try again.
    std::unique_ptr<CDocument> doc = m_template->makeDocument();
    std::unique_ptr<CFrameWnd> frame = m_template->makeFrame();
    if (!doc || !frame)
        return false;
    CView* view = m_template->makeView(frame.get());
    if (!view)
        return false;
    CString untitled = GetDocString(1);
    if (untitled.IsEmpty())
        untitled = CString::FromUtf8("未命名");
    doc->SetDefaultTitle(untitled);
    doc->SetFileType(GetDocString(3), GetDocString(4));
    frame->SetView(view);
    doc->AddView(view);
    m_document = std::move(doc);
    m_mainWnd = std::move(frame);
    m_mainWnd->SetTitle(GetDocString(0));
    return true;
}

void CWinApp::InitialUpdateFrame() {
    if (!m_mainWnd)
        return;
    if (CView* view = m_mainWnd->GetActiveView())
        view->OnInitialUpdate();
    m_mainWnd->OnUpdateFrameTitle();
    if (!m_mainWnd->isVisible())
        m_mainWnd->show();
}

bool CWinApp::CreateNewDocument() {
    // Must be read before the next call, which fills m_document. A document made just now has
    // nothing to save, so no question is asked.
    const bool fresh = !m_document;
    if (!MakeDocumentAndFrame())
        return false;
    if (!fresh && !m_document->SaveModified())
        return false;
    if (!m_document->OnNewDocument())
        return false;
    InitialUpdateFrame();
    return true;
}

CDocument* CWinApp::OpenDocumentFile(const CString& path, bool promptSave) {
    const bool fresh = !m_document;
    if (!MakeDocumentAndFrame())
        return nullptr;
    if (!fresh && promptSave && !m_document->SaveModified())
        return nullptr;
    if (!m_document->OnOpenDocument(path))
        return nullptr;
    // Set only after a successful read, and before the frame's title is updated.
    m_document->SetPathName(path);
    InitialUpdateFrame();
    return m_document.get();
}

bool CWinApp::OnCommand(int id) {
    if (const int recent = RecentFileIndexOf(id); recent >= 0) {
        OnOpenRecentFile(recent);
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    default:
        return false;
    }
}

void CWinApp::OnFileNew() {
    CreateNewDocument();
}

void CWinApp::OnFileOpen() {
    CString path;
    if (!DoPromptFileName(path))
        return;
    OpenDocumentFile(path, true);
}

void CWinApp::OnOpenRecentFile(int index) {
    if (!m_recent || index < 0 || index >= m_recent->GetCount())
        return;
    const CString path = m_recent->GetAt(index);
    // Asked here and not inside OpenDocumentFile: a null result there would also mean that the
    // player cancelled, and the entry would be dropped although its file is fine.
    if (m_document && !m_document->SaveModified())
        return;
    if (!OpenDocumentFile(path, false)) {
        // The file is gone or unreadable: its entry goes (the player was told).
        m_recent->Remove(index);
        m_recent->WriteList();
    }
}

// Only asks the window to close; the loop ends through OnMainWindowClosed once the window has
// really gone.
void CWinApp::OnAppExit() {
    if (m_mainWnd)
        m_mainWnd->close();
}

bool CWinApp::DoPromptFileName(CString& path) {
    CString filter;
    CString ext = GetDocString(4);
    // With filter name "Games" and extension ".SAV" the filter becomes "Games|*.sav||", and the
    // dialog gets "sav" as its extension. Without an extension the filter stays empty.
    if (!ext.IsEmpty()) {
        CString pattern = CString("*") + ext;
        pattern.MakeLower();
        filter = GetDocString(3) + "|" + pattern + "||";
    }
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    ext.MakeLower();
    CFileDialog dialog(true, ext, CString(), filter, m_mainWnd.get());
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

// Ends the event loop only; Run frees the frame after exec has returned.
void CWinApp::OnMainWindowClosed() {
    if (QCoreApplication::instance())
        QCoreApplication::quit();
}
