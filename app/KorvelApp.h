#pragma once
// The game's application object: one per process. Its start-up makes sure
// only one copy runs, reads the settings, loads the cursors, the start-up
// art and the global tables, and opens the window on an empty document: no
// game runs until the player starts a new restaurant. Its exit writes the
// settings back, but only when this copy read them.
#include "app/ShellGameUi.h"
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "fw/qt/QtMessageService.h"
#include "fw/qt/WinApp.h"
#include "gfx/PatternRegistry.h"

#include <QCursor>

#include <array>
#include <memory>

class CMainFrame;
class CKorvelView;
class CSingleInstance;
class CWindowCopier;

struct WaiterColor {
    int r, g, b;
};

class CKorvelApp : public CWinApp {
public:
    static constexpr int kRecentFiles = 5;
    static constexpr unsigned kAlreadyRunningId = 573;
    static constexpr unsigned kCompanyId = 150;
    static constexpr unsigned kDocTemplateId = 128;
    // The markers of the waiters in charge, numbered 1 to 8.
    static constexpr std::array<WaiterColor, 8> kWaiterColors = {{{255, 206, 0},
                                                                  {255, 49, 0},
                                                                  {206, 99, 255},
                                                                  {99, 255, 0},
                                                                  {255, 255, 49},
                                                                  {206, 99, 0},
                                                                  {99, 156, 49},
                                                                  {255, 0, 49}}};

    CKorvelApp();
    ~CKorvelApp() override;

    // Message boxes go to this service instead of the windowed ones (tests).
    void UseMessageService(CMessageService* service) { m_messageService = service; }

    bool InitInstance() override;
    int ExitInstance() override;

    void OnFileNew() override;
    void OnFileOpen() override;
    void OnAppAbout();
    bool OnCommand(int id) override;

    // False when another copy runs: that copy is asked to the front and the
    // player is told.
    bool CheckSingleInstance();
    bool LoadStartupArt();
    void LoadSettings();
    void SaveSettings();
    bool LoadGlobalInfo();

    CAppSettings& Settings() { return m_settings; }
    const GlobalInfo& Global() const { return m_globalInfo; }
    CShellGameUi& Ui() { return m_ui; }
    CMainFrame* MainFrame() const;
    CKorvelView* View() const;
    const QCursor& Cursor(int mode) const { return m_cursors[static_cast<std::size_t>(mode)]; }
    bool SettingsLoaded() const { return m_settingsLoaded; }

    // Set by the view when it first plays the opening movie.
    int m_openingMoviePlayed = 0;
    // The serial of the next piece of furniture the player places.
    int m_nextItemSerial = 1;

private:
    CAppSettings m_settings;
    GlobalInfo m_globalInfo;
    CPatternRegistry m_patterns;
    CShellGameUi m_ui;
    CQtMessageService m_messages;
    CMessageService* m_messageService = nullptr;
    CString m_instanceName;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<CWindowCopier> m_copier;
    std::array<QCursor, 4> m_cursors;
    bool m_settingsLoaded = false;
};
