// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <vector>

#include "testsystem.h"

namespace {

// Shared by the three makers below, which ignore their arguments. A non-empty text is the reason
// why nothing was made; macheVerweis uses the same convention and returns an empty text on
// success.
const QString keinDateisystemDing =
    QStringLiteral("Windows hat keine Pipes, Sockets oder Gerätedateien in seinen Ordnern.");

}  // namespace

QString machePipe(const QString&) {
  return keinDateisystemDing;
}

QString macheSteckdose(const QString&) {
  return keinDateisystemDing;
}

QString macheGeraet(const QString&) {
  return keinDateisystemDing;
}

QString macheVerweis(const QString& ziel, const QString& name) {
  constexpr DWORD ohneAdministrator = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  // Kept in a variable because two calls read its UTF-16 buffer. The converted target needs none,
  // since that temporary lives until its one call has returned.
  const QString nativ = QDir::toNativeSeparators(name);
  // Windows distinguishes links to folders from links to files, so the target should exist before
  // the link is made: a missing one counts as a file here.
  const DWORD art =
      (QFileInfo(ziel).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | ohneAdministrator;
  if (::CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(nativ.utf16()),
                            reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(ziel).utf16()),
                            art) == 0) {
    return QStringLiteral(
               "Symbolische Verweise lassen sich hier nicht anlegen (Windows-Fehler %1).")
        .arg(::GetLastError());
  }
  // Wine says yes and makes nothing.
  if (::GetFileAttributesW(reinterpret_cast<LPCWSTR>(nativ.utf16())) == INVALID_FILE_ATTRIBUTES) {
    return QStringLiteral(
        "Dieses System meldet einen symbolischen Verweis als angelegt, legt "
        "aber keinen an (Wine).");
  }
  return {};
}

// A symbolic link or a junction is a reparse point; Windows has no pipes in its folders.
Eintragsart eintragsArt(const QString& pfad) {
  const DWORD merkmale =
      ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()));
  // Any failure of the query ends up here, not just a missing entry. The query does not follow
  // links, so a link whose target is gone still counts as a link.
  if (merkmale == INVALID_FILE_ATTRIBUTES) {
    return Eintragsart::fehlt;
  }
  // Must come before the folder test, because a link to a folder carries both bits: 0x410 is 0x400
  // (reparse point) plus 0x10 (directory) and has to come out as verweis.
  if ((merkmale & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Eintragsart::verweis;
  }
  if ((merkmale & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Eintragsart::ordner;
  }
  return (merkmale & FILE_ATTRIBUTE_DEVICE) != 0 ? Eintragsart::anderes : Eintragsart::datei;
}

Festhalter::~Festhalter() {
  loese();
}

// Leave to read and write it, as SQLite gives, but not to delete it, which renaming needs.
QString Festhalter::halte(const QString& pfad) {
  // One object holds one file at a time. Letting go first also means that a failed open below
  // leaves nothing held.
  loese();
  const HANDLE griff = ::CreateFileW(
      reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()), GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (griff == INVALID_HANDLE_VALUE) {
    return QStringLiteral("Die Datei ließ sich nicht öffnen (Windows-Fehler %1).")
        .arg(::GetLastError());
  }
  // INVALID_HANDLE_VALUE is -1 as well, so griff_ needs no separate flag: -1 means that nothing is
  // held, and loese() closes any other value.
  griff_ = reinterpret_cast<qintptr>(griff);
  return {};
}

void Festhalter::loese() {
  if (griff_ != -1) {
    ::CloseHandle(reinterpret_cast<HANDLE>(griff_));
    // Resetting makes a second call harmless. Without it the destructor would close the same
    // handle again after an explicit loese().
    griff_ = -1;
  }
}

QString nullGeraet() {
  return QStringLiteral("NUL");
}

namespace {

// Call it directly after the call that failed: the error code belongs to the thread, and the next
// Windows call may overwrite it.
QString windowsFehler() {
  return QStringLiteral("Windows-Fehler %1").arg(::GetLastError());
}

bool setzeSchreibschutz(const QString& pfad, bool an) {
  const auto name = reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16());
  const DWORD merkmale = ::GetFileAttributesW(name);
  return merkmale != INVALID_FILE_ATTRIBUTES &&
         ::SetFileAttributesW(name, an ? merkmale | FILE_ATTRIBUTE_READONLY
                                       : merkmale & ~FILE_ATTRIBUTE_READONLY) != 0;
}

// Whether a file renamed over a read-only one is refused here, tried on two files of its own
// beside `pfad`: Windows refuses, Wine run as root does not.
bool schuetztVorErsetzen(const QString& pfad) {
  // Both names extend `pfad`, so "a.txt" gives "a.txt.probe-fest" and the rename stays within one
  // folder. Files that already have these names are emptied and then removed.
  const QString geschuetzt = pfad + QStringLiteral(".probe-fest");
  const QString neu = pfad + QStringLiteral(".probe-neu");
  // Each temporary QFile closes at the end of its statement. A handle still open here could make
  // the rename fail for a reason other than the write protection.
  QFile(geschuetzt).open(QIODevice::WriteOnly);
  QFile(neu).open(QIODevice::WriteOnly);
  setzeSchreibschutz(geschuetzt, true);
  const bool ersetzt =
      ::MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(neu).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(geschuetzt).utf16()),
                    MOVEFILE_REPLACE_EXISTING) != 0;
  // Windows does not delete a read-only file, so the protection has to come off before the
  // removal. If the rename went through, `neu` is already gone and its removal does nothing.
  setzeSchreibschutz(geschuetzt, false);
  QFile::remove(geschuetzt);
  QFile::remove(neu);
  return !ersetzt;
}

}  // namespace

QString unveraenderlich(const QString& pfad, bool an) {
  // The probe runs just for switching protection on. Switching it off skips the probe, so cleaning
  // up does not depend on its outcome.
  if (an && !schuetztVorErsetzen(pfad)) {
    return QStringLiteral("Dieses System ersetzt auch schreibgeschützte Dateien (Wine als root).");
  }
  return setzeSchreibschutz(pfad, an) ? QString() : windowsFehler();
}

bool neustartImSelbenProzess() {
  return false;
}

QString ohneHeimMoeglich() {
  return QStringLiteral(
      "Windows gibt jedem Benutzer ein Profil, das Qt ohne HOME findet; ein Start ohne "
      "Heimordner kommt dort nicht vor.");
}

QString ohneAnzeigeMoeglich() {
  return QStringLiteral(
      "Windows zeigt Fenster auf dem Desktop der Sitzung, was DISPLAY auch nennt; ohne ihn "
      "liefe das Programm nur als Dienst, den ein Test nicht starten kann.");
}

QString argumenteAlsBytesMoeglich() {
  return QStringLiteral(
      "Windows gibt einem Programm seine Argumente als UTF-16-Text; Bytes, die kein Text sind, "
      "kommen dort nicht an.");
}

namespace {

// wineboot returns once every program has answered or ended; one that hangs keeps it waiting.
constexpr int winebootFristMs = 60000;

}  // namespace

QString beendeSitzung(QProcess&) {
  // Wine's own end of a session: WM_QUERYENDSESSION and WM_ENDSESSION to every top-level window
  // of the prefix, then TerminateProcess for each program that answered both and still runs.
  if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
    // Real Windows leaves here before anything is started. The test for Wine is the function
    // wine_get_version, which Wine's ntdll.dll exports and Microsoft's does not.
    return QStringLiteral(
        "Nur unter Wine lässt sich das Ende einer Sitzung auslösen, ohne die eigene Anmeldung "
        "zu beenden.");
  }
  QProcess wineboot;
  wineboot.start(QStringLiteral("wineboot"), {QStringLiteral("--end-session")});
  // The wait also fails if wineboot cannot be started. The exit code is read second because it
  // means nothing until the process has finished.
  if (!wineboot.waitForFinished(winebootFristMs) || wineboot.exitCode() != 0) {
    return QStringLiteral("wineboot --end-session ist nicht gelaufen: %1")
        .arg(wineboot.errorString());
  }
  return {};
}

QByteArray eintragsAngaben(const QString& pfad) {
  // Other attributes, such as the archive bit, are masked out so that they make no difference: a
  // file with 0x21 gives 0x21 & 0x7 = 1, and the result is "1 " followed by its content.
  constexpr DWORD rechte = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD merkmale =
      ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()));
  if (merkmale == INVALID_FILE_ATTRIBUTES) {
    return "(fehlt)";
  }
  QByteArray angaben = QByteArray::number(merkmale & rechte, 16) + ' ';
  // Tested first so that a link is described by its target and not by the content behind it. A
  // plain folder matches neither branch and gives its attributes alone.
  if ((merkmale & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    angaben += QFileInfo(pfad).symLinkTarget().toUtf8();
  } else if ((merkmale & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0) {
    QFile datei(pfad);
    // The marker keeps a file that cannot be opened apart from an empty one.
    angaben += datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(unlesbar)");
  }
  return angaben;
}

// The Terminallauf is left untouched, so the caller has to look at the returned text before
// reading it.
QString imTerminal(const QString&, const QStringList&, const QString&, const QStringList&,
                   const QByteArray&, Terminallauf&) {
  return QStringLiteral(
      "Windows hat keine Pseudoterminals; eine Konsole, in die ein Test tippt und deren Text "
      "er liest, gibt es dort nur als Fenster.");
}

QString ohneLinuxWerkzeug(const QString& werkzeug) {
  return QStringLiteral("%1 ist ein Werkzeug von Linux, das es unter Windows nicht gibt.")
      .arg(werkzeug);
}

// Nothing is set here. The caller gets its own value back, not an earlier mask.
int setzeRechtemaske(int maske) {
  return maske;
}

// The int is not written and keeps whatever value the caller gave it.
QString posixRechte(const QString&, int&) {
  return QStringLiteral(
      "Windows gibt einer neuen Datei die Rechte, die ihr Ordner weitergibt; Rechte für "
      "Besitzer, Gruppe und andere hat es nicht.");
}

QString heimAusHome() {
  return QStringLiteral(
      "Qt für Windows nimmt den Heimordner aus dem Profil des Benutzers und liest HOME nicht; "
      "ein Test kann ihn nicht verlegen.");
}

QString druckdialogOhneDrucker() {
  return QStringLiteral(
      "Der Druckdialog von Windows zeigt sich nur für einen eingerichteten Drucker; hier ist "
      "keiner.");
}

namespace {

// The SID's text (S-1-5-32-544) for a message.
QString sidText(PSID sid) {
  LPWSTR text = nullptr;
  if (::ConvertSidToStringSidW(sid, &text) == 0) {
    return QStringLiteral("?");
  }
  // Copies the text, because the buffer Windows allocated is released on the next line.
  const QString ergebnis = QString::fromWCharArray(text);
  ::LocalFree(text);
  return ergebnis;
}

// An entry's owner and access list, which go with it.
struct Rechte {
  // Owner and list point into `beschreibung` and are not freed on their own. They are valid as
  // long as this object lives, and copying is deleted because two destructors would release the
  // same block.
  PSID besitzer = nullptr;
  PACL liste = nullptr;
  PSECURITY_DESCRIPTOR beschreibung = nullptr;
  // GetNamedSecurityInfoW returns its error code directly, so it is kept here instead of being
  // asked from GetLastError.
  DWORD fehler = ERROR_SUCCESS;

  explicit Rechte(const QString& pfad) {
    fehler = ::GetNamedSecurityInfoW(
        reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()), SE_FILE_OBJECT,
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &besitzer, nullptr, &liste, nullptr,
        &beschreibung);
  }
  ~Rechte() { ::LocalFree(beschreibung); }
  Rechte(const Rechte&) = delete;
  Rechte& operator=(const Rechte&) = delete;

  // The entries that let someone in on this entry itself, not only on what is made in it.
  std::vector<ACCESS_ALLOWED_ACE*> erlaubt() const {
    // Inherit-only entries are included too, since just the type is checked here;
    // nurFuerDenBesitzer sorts them out for the file. A null list gives an empty result although
    // it means access for everyone, so callers must test `liste` themselves.
    std::vector<ACCESS_ALLOWED_ACE*> eintraege;
    for (DWORD i = 0; liste != nullptr && i < liste->AceCount; ++i) {
      void* eintrag = nullptr;
      if (::GetAce(liste, i, &eintrag) != 0 &&
          static_cast<const ACE_HEADER*>(eintrag)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
        // The pointers lead into the descriptor, so the vector must not outlive this object.
        eintraege.push_back(static_cast<ACCESS_ALLOWED_ACE*>(eintrag));
      }
    }
    return eintraege;
  }
};

// SidStart is merely the first part of a SID of variable length stored inside the entry, so its
// address serves as the SID and must not be freed.
PSID sidVon(ACCESS_ALLOWED_ACE* eintrag) {
  return &eintrag->SidStart;
}

// Whether `mehr` grants all that `weniger` does; all rights cover any.
bool deckt(ACCESS_MASK mehr, ACCESS_MASK weniger) {
  // The generic bit needs its own test, because it shares no bits with the specific rights:
  // 0x10000000 & 0x1F01FF is 0, yet it grants them all.
  return (mehr & GENERIC_ALL) != 0 || (mehr & FILE_ALL_ACCESS) == FILE_ALL_ACCESS ||
         (mehr & weniger) == weniger;
}

}  // namespace

// What Windows hands down to a file in the profile is the measure: the profile lets in the user,
// the system and the administrators (Wine's, what Linux' modes of its folders give).
QString nurFuerDenBesitzer(const QString& pfad) {
  // Together 0x12019F. An entry with 0x1301BF covers it, while one with 0x1200A9 leaves just
  // 0x120089 and falls short.
  constexpr ACCESS_MASK lesenUndAendern = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
  const Rechte eigene(pfad);
  const Rechte profil(QDir::homePath());
  if (eigene.fehler != ERROR_SUCCESS || profil.fehler != ERROR_SUCCESS) {
    return QStringLiteral("Die Rechte ließen sich nicht lesen (Windows-Fehler %1).")
        .arg(eigene.fehler != ERROR_SUCCESS ? eigene.fehler : profil.fehler);
  }
  // A missing list differs from an empty one, which lets nobody in; that one skips the loop and
  // ends in the message about the owner.
  if (eigene.liste == nullptr) {
    return QStringLiteral("Ohne Zugriffsliste darf jeder hinein.");
  }
  // The profile's inherit-only entries stay in the measure, because they describe what is handed
  // down to files inside it.
  const std::vector<ACCESS_ALLOWED_ACE*> imProfil = profil.erlaubt();
  bool besitzerDarf = false;
  for (ACCESS_ALLOWED_ACE* eintrag : eigene.erlaubt()) {
    if ((eintrag->Header.AceFlags & INHERIT_ONLY_ACE) != 0) {
      continue;
    }
    // One entry has to name the owner's own SID and carry all these rights. Rights spread over
    // several entries are not added up, and access through a group does not count.
    if (::EqualSid(sidVon(eintrag), eigene.besitzer) != 0 &&
        deckt(eintrag->Mask, lesenUndAendern)) {
      besitzerDarf = true;
    }
    // Compared by SID and mask: if the profile gives a group 0x1200A9 and the file gives it
    // 0x1301BF, the file grants more and is refused. A SID absent from the profile is refused
    // whatever its rights.
    const bool wieImProfil = std::any_of(imProfil.begin(), imProfil.end(), [&](auto* dort) {
      return ::EqualSid(sidVon(dort), sidVon(eintrag)) != 0 && deckt(dort->Mask, eintrag->Mask);
    });
    if (!wieImProfil) {
      return QStringLiteral("%1 darf mehr als im Profil des Benutzers (Rechte %2).")
          .arg(sidText(sidVon(eintrag)))
          .arg(eintrag->Mask, 0, 16);
    }
  }
  return besitzerDarf ? QString()
                      : QStringLiteral("Der Besitzer %1 darf sie nicht lesen und ändern.")
                            .arg(sidText(eigene.besitzer));
}

QString standardDatenordner() {
  // Forward slashes, as Qt writes its paths, so that the result can be compared with them. An
  // unset variable gives an empty text.
  return QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
}

QString schreibrechtSperrt() {
  return QStringLiteral(
      "Windows hält mit dem Schreibschutz eines Ordners niemanden davon ab, darin Dateien "
      "anzulegen.");
}
