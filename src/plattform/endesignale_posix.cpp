// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/endesignale.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 3> signale = {SIGTERM, SIGINT, SIGHUP};
constexpr int shellStatusNachSignal = 128;

// A signal handler may do next to nothing; it hands the signal's number to the event loop
// through a socket pair, as Qt's documentation advises.
int signalPaar[2] = {-1, -1};
std::array<struct sigaction, signale.size()> vorher{};

void merkeSignal(int nummer) {
  const auto byte = static_cast<unsigned char>(nummer);
  // A full socket already holds a request to end.
  const ssize_t geschrieben = ::write(signalPaar[0], &byte, 1);
  static_cast<void>(geschrieben);
}

}  // namespace

Endesignale::Endesignale() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) != 0) {
    signalPaar[0] = signalPaar[1] = -1;
    return;
  }
  ::fcntl(signalPaar[0], F_SETFL, ::fcntl(signalPaar[0], F_GETFL) | O_NONBLOCK);
  struct sigaction aktion {};
  aktion.sa_handler = merkeSignal;
  sigemptyset(&aktion.sa_mask);
  aktion.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < signale.size(); ++i) {
    sigaction(signale[i], nullptr, &vorher[i]);
    if (vorher[i].sa_handler != SIG_IGN) {
      sigaction(signale[i], &aktion, nullptr);
    }
  }
}

Endesignale::~Endesignale() {
  if (signalPaar[0] < 0) {
    return;
  }
  for (std::size_t i = 0; i < signale.size(); ++i) {
    sigaction(signale[i], &vorher[i], nullptr);
  }
  ::close(signalPaar[0]);
  ::close(signalPaar[1]);
  signalPaar[0] = signalPaar[1] = -1;
}

void Endesignale::verbinde(QCoreApplication& anwendung) {
  if (signalPaar[1] < 0) {
    return;
  }
  auto* melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, &anwendung);
  QObject::connect(melder, &QSocketNotifier::activated, &anwendung, [] {
    unsigned char nummer = 0;
    if (::read(signalPaar[1], &nummer, 1) == 1) {
      QCoreApplication::exit(shellStatusNachSignal + nummer);
    }
  });
}
