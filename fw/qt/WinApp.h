#pragma once
// The application object: one per process. Run makes the toolkit's
// application (unless one exists), calls InitInstance, runs the event loop
// while the main window is open, and ends with ExitInstance. It carries the
// settings store, the recent-file list and the single-document template (the
// game's document, frame and view classes), and the application's file
// commands: New, Open, the recent files and Exit.
#include "fw/CString.h"
#include "fw/ProfileStore.h"
#include "fw/qt/RecentFileList.h"

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;
class QApplication;

// What the single-document template makes.
struct CSingleDocTemplate {
    // The template's string: "title\ndocName\nfileNewName\nfilterName\n
    // filterExt\nregFileTypeId\nregFileTypeName".
    unsigned resourceId = 0;
    std::function<std::unique_ptr<CDocument>()> makeDocument;
    std::function<std::unique_ptr<CFrameWnd>()> makeFrame;
    std::function<CView*(CFrameWnd*)> makeView; // the frame owns the view
};

class CWinApp {
public:
    explicit CWinApp(const CString& appName = CString());
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The application object of the process (null before one exists).
    static CWinApp* GetApp();

    int Run(int argc, char** argv);
    virtual bool InitInstance();
    virtual int ExitInstance();

    const CString& GetAppName() const { return m_appName; }
    void SetAppName(const CString& name) { m_appName = name; }

    // Settings: SetRegistryKey keeps them under the company's folder of the
    // user's configuration (<company>/<application>.ini); tests hand in their
    // own store.
    void SetRegistryKey(const CString& company);
    void SetProfileStore(std::unique_ptr<CProfileStore> store);
    CProfileStore* GetProfileStore() const { return m_profile.get(); }
    int GetProfileInt(const CString& section, const CString& key, int defaultValue) const;
    CString GetProfileString(const CString& section, const CString& key,
                             const CString& defaultValue = CString()) const;
    bool WriteProfileInt(const CString& section, const CString& key, int value);
    bool WriteProfileString(const CString& section, const CString& key, const CString& value);

    // Reads the recent-file list (of size entries) from the settings.
    void LoadStdProfileSettings(int size = CRecentFileList::kDefaultSize);
    CRecentFileList* GetRecentFileList() const { return m_recent.get(); }
    virtual void AddToRecentFileList(const CString& path);

    void AddDocTemplate(CSingleDocTemplate docTemplate);
    const CSingleDocTemplate* GetDocTemplate() const { return m_template ? m_template.get() : nullptr; }
    // A field of the template's string (0: title .. 6: file type name).
    CString GetDocString(int index) const;
    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetMainWnd() const { return m_mainWnd.get(); }

    // The framework's new-document step: makes the document, frame and view on
    // first use; otherwise offers to save a modified document and empties it.
    // False when cancelled or when something could not be made.
    bool CreateNewDocument();
    // Offers to save (when promptSave), empties the document and reads the file.
    // Null when cancelled or when the file could not be read.
    virtual CDocument* OpenDocumentFile(const CString& path, bool promptSave = true);

    // Commands; true when handled.
    virtual bool OnCommand(int id);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnOpenRecentFile(int index);
    virtual void OnAppExit();
    // The open dialog (false: cancelled). Tests replace it.
    virtual bool DoPromptFileName(CString& path);

    // The main window has gone (the frame tells the application).
    void OnMainWindowClosed();

private:
    bool MakeDocumentAndFrame();
    void InitialUpdateFrame();

    static CWinApp* s_app;
    // First, so the toolkit outlives every window.
    int m_argc = 0;
    std::unique_ptr<QApplication> m_qtApp;
    CString m_appName;
    std::unique_ptr<CProfileStore> m_profile;
    std::unique_ptr<CRecentFileList> m_recent;
    std::unique_ptr<CSingleDocTemplate> m_template;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_mainWnd;
};

inline CWinApp* AfxGetApp() {
    return CWinApp::GetApp();
}
