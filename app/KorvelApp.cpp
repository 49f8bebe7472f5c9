/*
 * Starts the program, joins its parts and shuts it down. InitInstance runs a fixed sequence in
 * which a failing step returns false: messages, single-copy check, settings, pictures and tables,
 * then the document template and the first document. The template's lambdas hand the view pointers
 * to this object's own members, so the application must outlive its windows. ExitInstance undoes
 * the start, writing the settings only if they were read. The command handlers at the end work on
 * whichever frame, view and document exist at that moment.
 */
#include "app/KorvelApp.h"

#include "app/AboutDlg.h"
#include "app/GameCursors.h"
#include "app/InfoBar.h"
#include "app/KorvelDoc.h"
#include "app/KorvelView.h"
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/StartupArt.h"
#include "app/WindowCopier.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "fw/qt/Commands.h"
#include "fw/qt/FileDialog.h"
#include "fw/qt/MovieWidget.h"
#include "fw/qt/QtText.h"

#include <QCoreApplication>
#include <QFileInfo>

CKorvelApp::CKorvelApp() : CWinApp(CString("Korvel")) {}

CKorvelApp::~CKorvelApp() {
    // m_messages dies with this object, so the global service must not go on pointing at it. A
    // service set by someone else is left in place.
    if (&GetMessageService() == &m_messages)
        SetMessageService(nullptr);
}

// Null when there is no main window or when it is of another type, so callers have to test the
// result.
CMainFrame* CKorvelApp::MainFrame() const {
    return dynamic_cast<CMainFrame*>(GetMainWnd());
}

CKorvelView* CKorvelApp::View() const {
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetKorvelView() : nullptr;
}

bool CKorvelApp::InitInstance() {
    // A service supplied from outside goes before the built-in one. This has to come first,
    // because the single-copy check may already show a message.
    SetMessageService(m_messageService ? m_messageService : &m_messages);
    m_messages.SetTitle(QStringLiteral("Korvel"));

    // 1. The settings live under the company's key.
    SetRegistryKey(LoadStringId(kCompanyId));
    // 2. The lock is named after the program.
    m_instanceName = FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    if (m_instanceName.IsEmpty())
        m_instanceName = "korvel";
    // 3. One copy only; a second one touches no settings.
    if (!CheckSingleInstance())
        return false;
    // 5, 6. Recent files and settings.
    LoadStdProfileSettings(kRecentFiles);
    LoadSettings();
    // 7. The cursors of the click modes.
    for (int i = 0; i < 4; ++i)
        m_cursors[static_cast<std::size_t>(i)] = LoadGameCursor(IDC_ORDER + i);
    // 8. Pictures every game needs, then the global tables.
    if (!LoadStartupArt())
        return false;
    if (!LoadGlobalInfo())
        return false;
    // The finder asks m_settings at each call, so it follows later changes to the settings.
    m_patterns.SetFileFinder([this](const CString& name) { return m_settings.FindImageFile(name); });

    // 9. The single document, its frame and its view. The document's type
    // texts come from the template's string.
    CSingleDocTemplate docTemplate;
    docTemplate.resourceId = kDocTemplateId;
    docTemplate.makeDocument = [] { return std::make_unique<CKorvelDoc>(); };
    docTemplate.makeFrame = [this]() -> std::unique_ptr<CFrameWnd> {
        auto frame = std::make_unique<CMainFrame>(m_settings, m_ui);
        // The ui object learns of the frame here, before the template goes on to make the view.
        m_ui.SetMainWindow(frame.get());
        return frame;
    };
    // Runs once the frame exists. The services hold addresses of members, not copies, so the view
    // and the application share one state. If the frame is not a CMainFrame, the four callbacks
    // stay empty.
    docTemplate.makeView = [this](CFrameWnd* frameWnd) -> CView* {
        auto* frame = dynamic_cast<CMainFrame*>(frameWnd);
        KorvelViewServices services;
        services.settings = &m_settings;
        services.global = &m_globalInfo;
        services.patterns = &m_patterns;
        services.ui = &m_ui;
        services.openingMoviePlayed = &m_openingMoviePlayed;
        if (frame) {
            services.writeInfoBar = [frame](const InfoBarTexts& texts) { frame->WriteInfoBar(texts); };
            services.showInfoBar = [frame](bool show) { frame->ShowInfoBar(show); };
            services.destroyInfoBar = [frame] { frame->DestroyInfoBar(); };
            services.commandsChanged = [frame] { frame->RefreshCommands(); };
        }
        auto* view = new CKorvelView(services, frameWnd);
        m_ui.SetRepaintTarget(view);
        return view;
    };
    // The template is moved from here and must not be used below.
    AddDocTemplate(std::move(docTemplate));
    m_ui.RegisterGameWindows();
    // The frame is looked up at each call instead of being captured, so a request that comes when
    // there is no frame does nothing.
    m_ui.SetMovieHandler([this](const CString& name) {
        if (CMainFrame* frame = MainFrame())
            frame->OnPlayMovie(name);
    });

    // 10, 11. The command line is not looked at: the window opens on an
    // empty document, whatever was named there.
    if (!CreateNewDocument())
        return false;
    // The frame is available only after CreateNewDocument has succeeded. It is also the context of
    // the connection below, which therefore ends when the frame is deleted.
    if (CMainFrame* frame = MainFrame()) {
        m_copier = std::make_unique<CWindowCopier>(frame);
        QObject::connect(m_instance.get(), &CSingleInstance::raiseRequested, frame, [frame] {
            frame->showNormal();
            frame->raise();
            frame->activateWindow();
        });
    }
    return true;
}

bool CKorvelApp::CheckSingleInstance() {
    m_instance = std::make_unique<CSingleInstance>(ToQString(m_instanceName));
    if (m_instance->Acquire())
        return true;
    // The running copy is asked to come forward before the message box holds up this one. Dropping
    // m_instance afterwards leaves ExitInstance nothing to release.
    m_instance->AskRunningToRaise();
    AfxMessageBox(kAlreadyRunningId, MB_ICONEXCLAMATION);
    m_instance.reset();
    return false;
}

void CKorvelApp::LoadSettings() {
    // Without a store the settings keep their defaults and m_settingsLoaded stays false, so
    // nothing is written back at exit.
    if (CProfileStore* store = GetProfileStore()) {
        m_settings.LoadSettings(*store);
        m_settingsLoaded = true;
    }
}

void CKorvelApp::SaveSettings() {
    if (CProfileStore* store = GetProfileStore())
        m_settings.SaveSettings(*store);
}

bool CKorvelApp::LoadStartupArt() {
    // The :: is needed: inside the class the plain name means this member, which takes no
    // arguments.
    return ::LoadStartupArt(m_settings);
}

bool CKorvelApp::LoadGlobalInfo() {
    return ::LoadGlobalInfo(m_globalInfo);
}

// The order matters: the settings are written while the single-copy lock is still held, so a copy
// started meanwhile cannot read them half changed. The base class comes last.
int CKorvelApp::ExitInstance() {
    m_copier.reset();
    // Only the copy that read the settings writes them back.
    if (m_settingsLoaded)
        SaveSettings();
    if (m_instance)
        m_instance->Release();
    return CWinApp::ExitInstance();
}

bool CKorvelApp::OnCommand(int id) {
    if (id == ID_APP_ABOUT) {
        OnAppAbout();
        return true;
    }
    return CWinApp::OnCommand(id);
}

// The base class deals with the document first, and only then does the view, if there is one,
// begin a new restaurant.
void CKorvelApp::OnFileNew() {
    CWinApp::OnFileNew();
    if (CKorvelView* view = View())
        view->NewRestaurant();
}

void CKorvelApp::OnFileOpen() {
    CFileDialog dialog(true, "kvl", CString(), CString::FromUtf8("korvel 檔案 (*.kvl)|*.kvl||"), MainFrame());
    if (dialog.DoModal() != IDOK)
        return;
    CDocument* document = GetDocument();
    if (!document)
        return;
    // The running game goes without a save prompt, even when the file then
    // fails to load.
    document->DeleteContents();
    const CString path = dialog.GetPathName();
    // The path and the recent file list change only after a successful load, so a file that fails
    // to load does not enter the list.
    if (document->OnOpenDocument(path)) {
        document->SetPathName(path);
        AddToRecentFileList(path);
    }
}

// DoModal returns only when the box is closed, so the dialog can live on the stack.
void CKorvelApp::OnAppAbout() {
    CAboutDlg about(&m_settings, MainFrame());
    about.DoModal();
}
