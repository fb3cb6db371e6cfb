// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/sicheredatei.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "datei/dateiart.h"
#include "datei/dateiname.h"
#include "datei/offenedatei.h"
#include "datei/systemfehler.h"
#include "datei/umbenennen.h"

namespace {

constexpr int hoechstensVerweise = 128;  // as many symbolic links as QSaveFile follows

const QString keinPlatz = QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");

QString artDerDatei(std::filesystem::file_type art) {
  switch (art) {
    case std::filesystem::file_type::directory:
      return QStringLiteral("ein Ordner");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return QStringLiteral("ein Gerät");
    case std::filesystem::file_type::fifo:
      return QStringLiteral("eine Pipe");
    case std::filesystem::file_type::socket:
      return QStringLiteral("ein Socket");
    default:
      return QStringLiteral("etwas Besonderes");
  }
}

}  // namespace

// QSaveFile remembers a failed write, but neither a write the system took only in part nor a
// failed last flush when it closes; so every write is checked here, and the caller flushes.
class SichereDatei::Pruefdatei : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;
  const QString& schreibfehler() const { return schreibfehler_; }

  // Why the last write or flush failed. After a write the system took only in part, Qt has no
  // reason; the rest, tried once more, gives it.
  QString ursache() {
    if (error() != QFileDevice::ResourceError) {
      flush();
    }
    switch (error()) {
      case QFileDevice::ResourceError:
        return keinPlatz;
      case QFileDevice::NoError:
        return QStringLiteral("Nicht alles kam an; ist der Datenträger voll?");
      default:
        return deutscherGrund(errorString());
    }
  }

 protected:
  qint64 writeData(const char* daten, qint64 laenge) override {
    qint64 geschrieben = 0;
    while (geschrieben < laenge) {
      const qint64 teil = QSaveFile::writeData(daten + geschrieben, laenge - geschrieben);
      if (teil <= 0) {
        if (schreibfehler_.isEmpty()) {
          schreibfehler_ = ursache();
        }
        return geschrieben > 0 ? geschrieben : -1;
      }
      geschrieben += teil;
    }
    return geschrieben;
  }

 private:
  QString schreibfehler_;
};

QString pruefeZielpfad(const QString& pfad) {
  if (pfad.isEmpty()) {
    return QStringLiteral("Es ist keine Datei angegeben.");
  }
  if (const QString falsch = ungueltigerDateiname(pfad); !falsch.isEmpty()) {
    return falsch;
  }
  const QFileInfo ziel(pfad);
  if (ziel.isDir()) {
    return QStringLiteral("„%1“ ist ein Ordner, keine Datei.").arg(pfad);
  }
  // A link that leads to no file yet is written through, as SichereDatei does. Qt takes
  // Windows' device names (NUL, COM1) for missing files; the system's own look knows them.
  if ((ziel.exists() && !ziel.isFile()) || dateiArt(pfad) == Dateiart::anderes) {
    return QStringLiteral(
               "„%1“ ist keine gewöhnliche Datei (etwa ein Gerät oder eine Pipe) und wird nicht "
               "überschrieben.")
        .arg(pfad);
  }
  if (!QFileInfo(ziel.absolutePath()).isDir()) {
    return QStringLiteral("Den Ordner „%1“ für die Datei „%2“ gibt es nicht.")
        .arg(QDir::toNativeSeparators(ziel.absolutePath()), pfad);
  }
  return {};
}

QString mitEndung(const QString& pfad, const QString& endung) {
  // A backslash parts folders on Windows only; there Qt turns it into a slash.
  const QString name = QDir::fromNativeSeparators(pfad).section(u'/', -1);
  return name.isEmpty() || name.contains(u'.') ? pfad : pfad + u'.' + endung;
}

SichereDatei::SichereDatei(const QString& pfad, Zugriff zugriff) : pfad_(pfad), zugriff_(zugriff) {}

// Without commit the temporary file goes with the QSaveFile.
SichereDatei::~SichereDatei() = default;

bool SichereDatei::oeffne() {
  std::error_code fehlercode;
  const std::filesystem::file_type art =
      std::filesystem::status(systemPfad(pfad_), fehlercode).type();
  if (art != std::filesystem::file_type::regular && art != std::filesystem::file_type::not_found &&
      art != std::filesystem::file_type::none) {
    fehler_ = QStringLiteral(
                  "Die Datei „%1“ kann nicht geschrieben werden: Unter diesem Namen steht %2, "
                  "keine gewöhnliche Datei; daran wird nichts geändert.")
                  .arg(pfad_, artDerDatei(art));
    return false;
  }
  datei_ = std::make_unique<Pruefdatei>(pfad_);
  if (!datei_->open(QIODevice::WriteOnly)) {
    return scheitert(deutscherGrund(datei_->errorString()));
  }
  // Set on the temporary file before a byte is in it; the rename keeps it.
  if (const int fehlernummer = zugriff_ == Zugriff::nurBesitzer ? nurFuerBesitzer(*datei_) : 0;
      fehlernummer != 0) {
    datei_->cancelWriting();
    datei_.reset();
    return scheitert(systemGrund(fehlernummer));
  }
  return true;
}

QIODevice& SichereDatei::geraet() {
  return *datei_;
}

bool SichereDatei::pruefe() {
  if (geprueft_) {
    return true;
  }
  if (!datei_ || !datei_->isOpen()) {
    return scheitert(QStringLiteral("Sie ist nicht geöffnet."));
  }
  const bool geleert = datei_->flush();
  QString problem = datei_->schreibfehler();
  if (problem.isEmpty() && !geleert) {
    problem = datei_->ursache();
  }
  // Some file systems report a full disk only when the data reach it; a few cannot sync at all.
  if (const int fehlernummer = problem.isEmpty() ? aufDieFestplatte(*datei_) : 0;
      fehlernummer != 0) {
    problem = systemGrund(fehlernummer);
  }
  if (!problem.isEmpty()) {
    datei_->cancelWriting();  // so that no later commit can put the cut-off file in place
    return scheitert(problem);
  }
  geprueft_ = true;
  return true;
}

bool SichereDatei::uebernimm() {
  if (!pruefe()) {
    return false;
  }
  if (!datei_->commit()) {
    // Windows calls that a missing right; the user must learn which program to close.
    return scheitert(vonAnderemGehalten(pfad_)
                         ? QStringLiteral("Sie ist in einem anderen Programm geöffnet und gerade "
                                          "in Gebrauch; dort schließen und noch einmal versuchen.")
                         : deutscherGrund(datei_->errorString()));
  }
  return true;
}

bool SichereDatei::schreibeGanz(const QByteArray& daten) {
  if (!oeffne()) {
    return false;
  }
  // A failed or short write is kept by the file and reported by pruefe(), with its reason.
  datei_->write(daten);
  return uebernimm();
}

QString SichereDatei::ziel() const {
  QFileInfo info(pfad_);
  for (int i = 0; i < hoechstensVerweise && info.isSymLink(); ++i) {
    info.setFile(info.symLinkTarget());
  }
  return info.isSymLink() ? pfad_ : info.filePath();
}

bool SichereDatei::scheitert(const QString& grund) {
  fehler_ = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(pfad_, grund);
  return false;
}
