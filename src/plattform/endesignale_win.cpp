// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <atomic>

#include "plattform/endesignale.h"

// Windows has no signals to end a program: a console sends Ctrl+C or its closing to a handler on
// a thread of its own, and the end of a session (log-off, shut-down) comes to the windows as
// WM_QUERYENDSESSION. Each ends the event loop with the status its POSIX signal gives.
namespace {

constexpr int shellStatusNachSignal = 128;
constexpr int nummerSighup = 1;
constexpr int nummerSigint = 2;
constexpr int nummerSigterm = 15;
// How long a closing console waits for the program to end its own way before Windows ends it.
constexpr DWORD konsolenFrist = 4500;

std::atomic<int> angefordert{0};
// Read on the console's thread too.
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

class Sitzungsende : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* ergebnis) override {
    if (art != "windows_generic_MSG") {
      return false;
    }
    const MSG* msg = static_cast<const MSG*>(nachricht);
    if (msg->message == WM_QUERYENDSESSION) {
      // The session waits while the window is there, that is, until the answers are stored.
      ::ShutdownBlockReasonCreate(msg->hwnd, L"Die Antworten werden gespeichert.");
      beende(nummerSigterm);
      *ergebnis = TRUE;
      return true;
    }
    if (msg->message == WM_ENDSESSION && msg->wParam != 0) {
      beende(nummerSigterm);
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
}

Endesignale::~Endesignale() {
  ::SetEvent(zuEnde);
  ::SetConsoleCtrlHandler(konsolenEreignis, FALSE);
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
