// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <atomic>

#include "plattform/endesignale.h"

// Windows has no signals to end a program: a console sends Ctrl+C or its closing to a handler on
// a thread of its own, and the end of a session (log-off, shut-down) comes to every top-level
// window as WM_QUERYENDSESSION and WM_ENDSESSION. Each ends the event loop with the status its
// POSIX signal gives.
//
// Windows ends a program as soon as all its windows have returned from WM_ENDSESSION, so the
// session's end is taken by a hidden window on a thread of its own that does not return: the
// main thread ends the program its own way meanwhile, exactly as after SIGTERM (windows closed,
// what the writer still holds stored, the running test ended), and ends the process itself.
namespace {

constexpr int shellStatusNachSignal = 128;
constexpr int nummerSighup = 1;
constexpr int nummerSigint = 2;
constexpr int nummerSigterm = 15;
// How long a closing console waits for the program to end its own way before Windows ends it.
constexpr DWORD konsolenFrist = 4500;
// How long the end of a session waits for the program to end its own way: beyond the longest
// the writer of the store waits at the end (fifteen seconds, for a disk that hangs).
constexpr DWORD sitzungsFrist = 20000;
// How often the end of the program looks whether the session's thread has gone or is held.
constexpr DWORD fadenBlickMs = 10;
constexpr wchar_t sitzungsKlasse[] = L"ProzenttrainerSitzungsende";
// The program's own order to the hidden window to go; WM_CLOSE comes from outside.
constexpr UINT schliesseFenster = WM_APP;

std::atomic<int> angefordert{0};
// Read on the console's thread and the session's too.
std::atomic<QCoreApplication*> verbunden{nullptr};
HANDLE zuEnde = nullptr;

void beende(int nummer) {
  int keins = 0;
  if (!angefordert.compare_exchange_strong(keins, nummer)) {
    return;  // one request is enough
  }
  if (QCoreApplication* anwendung = verbunden.load()) {
    QMetaObject::invokeMethod(
        anwendung, [nummer] { QCoreApplication::exit(shellStatusNachSignal + nummer); },
        Qt::QueuedConnection);
  }
}

BOOL WINAPI konsolenEreignis(DWORD ereignis) {
  switch (ereignis) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      beende(nummerSigint);
      return TRUE;
    case CTRL_CLOSE_EVENT:
      // Windows ends the program when this handler returns.
      beende(nummerSighup);
      ::WaitForSingleObject(zuEnde, konsolenFrist);
      return TRUE;
    default:
      return FALSE;
  }
}

// The hidden window of the session's end and its thread.
HWND sitzungsFenster = nullptr;
HANDLE sitzungsFaden = nullptr;
std::atomic<bool> sitzungEndet{false};

LRESULT CALLBACK sitzungsNachricht(HWND fenster, UINT nachricht, WPARAM w, LPARAM l) {
  switch (nachricht) {
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (w != FALSE) {
        sitzungEndet = true;
        // Shown by Windows if the wait is long enough for the pupil to see it.
        ::ShutdownBlockReasonCreate(fenster, L"Die Antworten werden gespeichert.");
        beende(nummerSigterm);
        // The program ends the process once all is stored; only a program that hangs gets this
        // far.
        ::Sleep(sitzungsFrist);
        ::ShutdownBlockReasonDestroy(fenster);
      }
      return 0;
    case WM_CLOSE:
      // What taskkill without /F and QProcess::terminate() send to end a program.
      beende(nummerSigterm);
      return 0;
    case schliesseFenster:
      ::DestroyWindow(fenster);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(fenster, nachricht, w, l);
  }
}

DWORD WINAPI sitzungsSchleife(void* bereit) {
  // Top-level, not a message-only window: only those hear of the session's end.
  sitzungsFenster = ::CreateWindowExW(0, sitzungsKlasse, L"prozenttrainer", WS_OVERLAPPED, 0, 0, 0,
                                      0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetEvent(static_cast<HANDLE>(bereit));
  if (sitzungsFenster == nullptr) {
    return 1;
  }
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::DispatchMessageW(&msg);
  }
  return 0;
}

void starteSitzungsfenster() {
  WNDCLASSW klasse{};
  klasse.lpfnWndProc = sitzungsNachricht;
  klasse.hInstance = ::GetModuleHandleW(nullptr);
  klasse.lpszClassName = sitzungsKlasse;
  ::RegisterClassW(&klasse);
  sitzungEndet = false;
  HANDLE bereit = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  sitzungsFaden = ::CreateThread(nullptr, 0, sitzungsSchleife, bereit, 0, nullptr);
  if (sitzungsFaden != nullptr) {
    ::WaitForSingleObject(bereit, INFINITE);
  }
  ::CloseHandle(bereit);
}

void beendeSitzungsfenster() {
  if (sitzungsFaden == nullptr) {
    return;
  }
  if (sitzungsFenster != nullptr) {
    ::PostMessageW(sitzungsFenster, schliesseFenster, 0, 0);
  }
  // A thread in the session's end stays there until the process ends, which follows at once.
  while (!sitzungEndet && ::WaitForSingleObject(sitzungsFaden, fadenBlickMs) == WAIT_TIMEOUT) {
  }
  ::CloseHandle(sitzungsFaden);
  sitzungsFaden = nullptr;
  sitzungsFenster = nullptr;
}

// Qt's windows hear of the session's end too. Qt would quit the event loop with the status 0
// there; the hidden window ends the program instead.
class Sitzungsende : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* ergebnis) override {
    if (art != "windows_generic_MSG") {
      return false;
    }
    const MSG* msg = static_cast<const MSG*>(nachricht);
    if (msg->message == WM_QUERYENDSESSION) {
      *ergebnis = TRUE;
      return true;
    }
    if (msg->message == WM_ENDSESSION) {
      if (msg->wParam != FALSE) {
        beende(nummerSigterm);
      }
      *ergebnis = 0;
      return true;
    }
    return false;
  }
};

Sitzungsende* sitzungsende = nullptr;

}  // namespace

Endesignale::Endesignale() {
  angefordert = 0;
  zuEnde = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(konsolenEreignis, TRUE);
  starteSitzungsfenster();
}

Endesignale::~Endesignale() {
  ::SetEvent(zuEnde);
  ::SetConsoleCtrlHandler(konsolenEreignis, FALSE);
  beendeSitzungsfenster();
  if (sitzungsende != nullptr) {
    if (QCoreApplication* anwendung = verbunden.load()) {
      anwendung->removeNativeEventFilter(sitzungsende);
    }
    delete sitzungsende;
    sitzungsende = nullptr;
  }
  verbunden = nullptr;
  ::CloseHandle(zuEnde);
  zuEnde = nullptr;
}

void Endesignale::verbinde(QCoreApplication& anwendung) {
  verbunden = &anwendung;
  QObject::connect(&anwendung, &QObject::destroyed, [] { verbunden = nullptr; });
  if (sitzungsende == nullptr) {
    sitzungsende = new Sitzungsende;
    anwendung.installNativeEventFilter(sitzungsende);
  }
  // A request that came before the event loop is acted on in it.
  if (const int nummer = angefordert.load(); nummer != 0) {
    QMetaObject::invokeMethod(
        &anwendung, [nummer] { QCoreApplication::exit(shellStatusNachSignal + nummer); },
        Qt::QueuedConnection);
  }
}
