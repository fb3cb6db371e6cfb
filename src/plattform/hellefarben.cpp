// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/hellefarben.h"

#include <QColor>

// Builds the palette from fixed colours, whatever the theme. The constructor fills all three
// colour groups alike, single roles are then set for the active and inactive groups, and last the
// disabled group gets its greys.
QPalette helleFarben() {
  const QColor flaeche(0xf0, 0xf0, 0xf0);
  const QColor tinte(Qt::black);
  const QColor grau(0x6d, 0x6d, 0x6d);     // disabled text, the grey of the classic desktop
  const QColor auswahl(0x00, 0x63, 0xb1);  // dark enough for white text at 6:1

  // The order is window text, button, light, dark, mid, text, bright text, base, window.
  QPalette farben(tinte, flaeche, Qt::white, QColor(0xa0, 0xa0, 0xa0), QColor(0xa0, 0xa0, 0xa0),
                  tinte, Qt::white, Qt::white, flaeche);
  for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
    farben.setColor(gruppe, QPalette::Highlight, auswahl);
    farben.setColor(gruppe, QPalette::HighlightedText, Qt::white);
    farben.setColor(gruppe, QPalette::ButtonText, tinte);
    farben.setColor(gruppe, QPalette::PlaceholderText, grau);
    farben.setColor(gruppe, QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  }
  for (const auto rolle :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
    farben.setColor(QPalette::Disabled, rolle, grau);
  }
  // A disabled field takes the window's grey, so it does not look like a white one to type in.
  farben.setColor(QPalette::Disabled, QPalette::Base, flaeche);
  farben.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xa0, 0xa0, 0xa0));
  farben.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::white);
  return farben;
}
