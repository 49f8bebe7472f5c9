#pragma once
// The main window: fixed at the view's 640 x 480 picture below the menu,
// with no system frame but the game's own caption and a thin raised border.
// It owns the floating information bar, passes the game's movie requests to
// the view, and closes the sound device while the program is in the
// background, opening it again (with the music) when the player comes back.
#include "app/InfoBarTexts.h"
#include "fw/CString.h"
#include "fw/qt/FrameWnd.h"

#include <QTimer>

#include <memory>

class CAppSettings;
class CCaptionBar;
class CInfoBar;
class CKorvelView;
class CShellGameUi;
class QMenuBar;

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    // A deactivation that lasts less than this is one of the program's own
    // windows taking the focus (a dialog opening or closing), not the player
    // leaving: the music must not start again from its beginning for it.
    static constexpr int kDeactivationSettleMs = 250;
    static constexpr int kInfoBarOffset = 50;

    CMainFrame(CAppSettings& settings, CShellGameUi& ui);
    ~CMainFrame() override;

    CKorvelView* GetKorvelView() const;
    CCaptionBar* Caption() const { return m_caption; }
    QMenuBar* Menu() const { return m_menuBar; }

    // The bar is made once per game: false when it exists already or cannot
    // be made.
    bool CreateInfoBar();
    void DestroyInfoBar();
    CInfoBar* InfoBar() const;
    // Skipped while there is no bar.
    void WriteInfoBar(const InfoBarTexts& texts);
    void ShowInfoBar(bool show);

    // "Korvel", a blank, and the restaurant's name.
    void OnUpdateFrameTitle() override;
    void OnUpdateCommand(CCmdUI& cmdUI) override;
    // Brings the commands' enabled state up to date at once, so their keys
    // follow it too (a menu does it itself when it opens).
    void RefreshCommands();
    void OnDestroy() override;

    // The game asked for a movie (posted, name by value).
    void OnPlayMovie(const CString& name);
    // The program became active or went to the background.
    void OnActivateApp(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenu();
    void OnApplicationStateChanged(Qt::ApplicationState state);

    CAppSettings& m_settings;
    CShellGameUi& m_ui;
    CCaptionBar* m_caption = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<CInfoBar> m_infoBar;
    QTimer m_deactivation;
    bool m_appActive = true;
};
