#include "app/ShellGameUi.h"

#include "app/MessageDlg.h"
#include "dialogs/DayReportDlg.h"
#include "dialogs/MonthlyReportDlg.h"
#include "dialogs/OpenShopDlg.h"
#include "fw/MessageService.h"
#include "fw/qt/Dialog.h"
#include "fw/qt/UiCallQueue.h"
#include "gfx/KanvoWave.h"
#include "sim/DayReportDialog.h"
#include "sim/OpenShopDialog.h"
#include "sim/PeriodReportDialog.h"
#include "sim/TimedDialog.h"
#include "sim/TimedMessageDialog.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>

namespace {

// Runs fn on the UI thread: now when already there, else posted.
void OnUiThread(std::function<void()> fn) {
    if (CUiCallQueue::Instance().IsUiThread()) {
        fn();
        return;
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

template <class Data, class Window> CShellGameUi::WindowFactory ReportFactory() {
    return [](const CTimedDialog& dialog, QWidget* parent) -> std::unique_ptr<CDialog> {
        const auto* data = dynamic_cast<const Data*>(&dialog);
        if (!data)
            return nullptr;
        auto window = std::make_unique<Window>(parent);
        window->SetReport(*data);
        return window;
    };
}

} // namespace

CShellGameUi::CShellGameUi() = default;
CShellGameUi::~CShellGameUi() = default;

void CShellGameUi::RegisterWindow(const std::string& kind, WindowFactory factory) {
    m_factories[kind] = std::move(factory);
}

void CShellGameUi::RegisterGameWindows() {
    for (const char* kind : {COpenShopDialog::kKind, CDayReportDialog::kKind, CPeriodReportDialog::kKind,
                             CTimedMessageDialog::kKind})
        RegisterWindow(kind, &CShellGameUi::MakeGameWindow);
}

std::unique_ptr<CDialog> CShellGameUi::MakeGameWindow(const CTimedDialog& dialog, QWidget* parent) {
    const std::string kind = dialog.GetKind();
    if (kind == COpenShopDialog::kKind)
        return ReportFactory<COpenShopDialog, COpenShopDlg>()(dialog, parent);
    if (kind == CDayReportDialog::kKind)
        return ReportFactory<CDayReportDialog, CDayReportDlg>()(dialog, parent);
    if (kind == CPeriodReportDialog::kKind)
        return ReportFactory<CPeriodReportDialog, CMonthlyReportDlg>()(dialog, parent);
    if (const auto* notice = dynamic_cast<const CTimedMessageDialog*>(&dialog))
        return std::make_unique<CMessageDlg>(notice->GetText(), parent, notice->GetIcon());
    return nullptr;
}

int CShellGameUi::RunModalDialog(CTimedDialog& dialog, int /*milliseconds*/) {
    // The render thread waits here (with the game lock) while the UI thread
    // runs the window, from its event loop or between its tries for the lock.
    return CUiCallQueue::Instance().Call([this, &dialog] { return RunDialogWindow(dialog); }, IDCANCEL);
}

int CShellGameUi::RunDialogWindow(CTimedDialog& dialog) {
    const auto found = m_factories.find(dialog.GetKind());
    std::unique_ptr<CDialog> window;
    if (found != m_factories.end())
        window = found->second(dialog, m_mainWindow.data());
    if (!window)
        return IDCANCEL; // a dialog this program has no window for is closed at once
    QWidget* widget = window->GetWindow();
    // The watchdog's close may still be on its way when the window is gone:
    // it then finds no window to end. Both ends run on the UI thread.
    auto target = std::make_shared<CDialog*>(window.get());
    const bool attached = dialog.AttachWindow([widget, target] {
        QMetaObject::invokeMethod(
            widget,
            [target] {
                if (*target)
                    (*target)->EndDialog(IDCANCEL);
            },
            Qt::QueuedConnection);
    });
    if (!attached)
        return IDCANCEL;
    int result = IDCANCEL;
    try {
        result = window->DoModal();
    } catch (...) {
        dialog.DetachWindow();
        *target = nullptr;
        throw;
    }
    dialog.DetachWindow();
    *target = nullptr;
    return result;
}

int CShellGameUi::ShowMessageBox(const CString& text, unsigned style) {
    return AfxMessageBox(text, style);
}

void CShellGameUi::RepaintMainWindow() {
    QPointer<QWidget> target = m_repaintTarget;
    OnUiThread([target] {
        if (target)
            target->update();
    });
}

int CShellGameUi::OpenSound() {
    std::lock_guard<std::mutex> lock(m_soundLock);
    m_soundOpen = true;
    return KanvoWaveInit(nullptr, m_mainWindow.data());
}

bool CShellGameUi::IsSoundOpen() const {
    std::lock_guard<std::mutex> lock(m_soundLock);
    return m_soundOpen;
}

void CShellGameUi::CloseSoundDevice() {
    std::lock_guard<std::mutex> lock(m_soundLock);
    m_soundOpen = false;
    KanvoWaveEnd();
}

int CShellGameUi::ReopenSoundDevice() {
    std::lock_guard<std::mutex> lock(m_soundLock);
    m_soundOpen = true;
    return KanvoWaveInit(nullptr, m_mainWindow.data());
}

bool CShellGameUi::LoadWave(int slot, const CString& path) {
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        if (!m_soundOpen)
            return true; // dropped: nothing is loaded while the device is away
        // A slot is loaded afresh: whatever it held goes first.
        KanvoFreeWave(slot);
    }
    // Not under the lock: a failed load may be reported in a message box.
    if (KanvoWaveLoad(path, true, slot) != 0)
        return true;
    // The device went away while loading: that is no fault of the file.
    std::lock_guard<std::mutex> lock(m_soundLock);
    return !m_soundOpen;
}

void CShellGameUi::PlayWave(int slot, bool loop) {
    std::lock_guard<std::mutex> lock(m_soundLock);
    if (m_soundOpen)
        KanvoWavePlay(slot, loop);
}

void CShellGameUi::StopWave(int slot) {
    std::lock_guard<std::mutex> lock(m_soundLock);
    if (m_soundOpen)
        KanvoWaveStop(slot, -1);
}

bool CShellGameUi::IsWavePlaying(int slot) const {
    std::lock_guard<std::mutex> lock(m_soundLock);
    return m_soundOpen && KanvoWaveIsPlaying(slot, -1) != 0;
}

void CShellGameUi::FreeWave(int slot) {
    std::lock_guard<std::mutex> lock(m_soundLock);
    if (m_soundOpen)
        KanvoFreeWave(slot);
}

void CShellGameUi::BeginWaitCursor() {
    OnUiThread([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
}

void CShellGameUi::EndWaitCursor() {
    OnUiThread([] { QApplication::restoreOverrideCursor(); });
}

void CShellGameUi::PlayMovie(const CString& name) {
    // Posted with the name by value: the game goes on at once.
    auto handler = m_movieHandler;
    if (!handler)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [handler, name] { handler(name); }, Qt::QueuedConnection);
}
