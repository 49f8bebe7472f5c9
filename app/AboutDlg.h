#pragma once
// The about box: the product's title and version, the credits and, when
// the movie folders hold it, a little movie playing over and over.
#include "fw/qt/Dialog.h"

#include <QPointer>

class CAppSettings;
class CMovieWidget;

class CAboutDlg : public CDialog {
public:
    static constexpr int kTemplateId = 100;

    CAboutDlg(const CAppSettings* settings, QWidget* parent = nullptr);
    ~CAboutDlg() override;

    bool OnInitDialog() override;
    // The movie window, while there is one.
    CMovieWidget* Movie() const;

protected:
    void CreateControls() override;

private:
    const CAppSettings* m_settings;
    QPointer<CMovieWidget> m_movie;
    bool m_movieLookedFor = false;
};
