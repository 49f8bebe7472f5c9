/*
 * Builds the about box in two steps. CreateControls lays out an empty bordered frame beside the
 * texts and the OK button, and OnInitDialog later puts a movie in that frame if a file is found
 * and can be opened. The two meet only through the object name MoviePlace. The movie is held in a
 * QPointer, which turns null by itself when Qt deletes the widget, so Movie() can return null at
 * any time.
 */
#include "app/AboutDlg.h"

#include "data/AppSettings.h"
#include "fw/FileSystem.h"
#include "fw/qt/MovieWidget.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const CAppSettings* settings, QWidget* parent)
    : CDialog(kTemplateId, parent), m_settings(settings) {}

CAboutDlg::~CAboutDlg() {
    // The movie window goes before the dialog's own window.
    delete m_movie.data();
}

CMovieWidget* CAboutDlg::Movie() const {
    return m_movie;
}

void CAboutDlg::CreateControls() {
    QWidget* w = GetWindow();
    w->setWindowTitle(QString::fromUtf8("版本情報"));
    auto* top = new QHBoxLayout(w);
    auto* place = new QFrame(w);
    place->setObjectName(QStringLiteral("MoviePlace"));
    place->setFixedSize(160, 120);
    place->setFrameStyle(QFrame::Box | QFrame::Plain);
    place->setLayout(new QVBoxLayout);
    place->layout()->setContentsMargins(1, 1, 1, 1);
    top->addWidget(place);
    auto* texts = new QVBoxLayout;
    QLabel* title = new QLabel(QStringLiteral("Korvel"), w);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    texts->addWidget(title);
    texts->addWidget(new QLabel(QStringLiteral("Korvel Version 1.0"), w));
    texts->addWidget(new QLabel(QStringLiteral("Copyright (C) the Korvel developers"), w));
    texts->addStretch();
    auto* buttons = new QDialogButtonBox(w);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // Registered under IDOK so that the dialog code can reach the button by its control id.
    AddControl(IDOK, ok);
    texts->addWidget(buttons);
    top->addLayout(texts);
}

bool CAboutDlg::OnInitDialog() {
    const bool focus = CDialog::OnInitDialog();
    if (m_movieLookedFor)
        return focus;
    // Set before the search, so a further call neither searches again nor adds a second movie,
    // even when the first search found nothing.
    m_movieLookedFor = true;
    // The search tells the player when the movie is not there; the box then
    // opens without it.
    const CString path = m_settings ? m_settings->FindMovieFile("about.avi") : CString();
    if (path.IsEmpty())
        return focus;
    QWidget* place = GetWindow()->findChild<QWidget*>(QStringLiteral("MoviePlace"));
    auto* movie = new CMovieWidget(place);
    if (place)
        place->layout()->addWidget(movie);
    // A movie that does not open is deleted before m_movie is set, so Movie() stays null and the
    // frame stays empty.
    if (!movie->Open(QString::fromStdString(fw::ResolveOsPath(path)))) {
        delete movie;
        return focus;
    }
    m_movie = movie;
    // Round and round: when it stops, it starts again from its first picture.
    QObject::connect(
        movie, &CMovieWidget::stopped, movie, [movie] { movie->Play(true); }, Qt::QueuedConnection);
    // Only the first start is made here. Later ones come through the queued connection above,
    // which calls Play from the event loop once the stopped signal has returned, and which ends
    // when the movie is deleted.
    movie->Play(true);
    return focus;
}
