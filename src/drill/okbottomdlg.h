// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

// "Aufgabentypen und Schwierigkeit": five check boxes that keep their states from one showing
// to the next. Both buttons and the close box just close it; the main window then reads the
// boxes as they stand.
class TOKBottomDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TOKBottomDlg(QWidget* parent = nullptr);

  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QFrame* Bevel1 = nullptr;
  QCheckBox* cb_einfach = nullptr;
  QCheckBox* cb_pw = nullptr;
  QCheckBox* cb_gw = nullptr;
  QCheckBox* cb_ps = nullptr;
  QCheckBox* cb_ht = nullptr;
  QLabel* Label1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void zentriere(const QMargins& rand);

  bool nachRahmenZentrieren_ = false;  // shown, but not yet active in its frame
};
