#pragma once

#include <initializer_list>

class Node;

/// Puts the pages of every picture under `root`, hidden parts and templates too, on the device now, with their smaller
/// copies when `drawnSmall` (for pictures that fly, shrink or stand small in slots), so that a moment of the screen
/// never waits for a page to be read, or read again with those copies. Nothing without a graphics device.
void PrepareArt(const Node& root, bool drawnSmall);
/// Only marks the pages of the pictures under `root` as drawn small: each is read with its smaller copies the next time
/// that it is drawn, the screen's first frame for one that it shows, rather than read again later.
void ExpectArtDrawnSmall(const Node& root);
/// Puts the pages of the pictures that show once `screen` is active on the device over the next frames, a page a
/// frame, read and unpacked away from the drawing, so that neither the screen's first frame nor those before it wait
/// for them: for a screen that is about to open, while another still shows. A page comes with its smaller copies where
/// one of those pictures is drawn at about half its size or less, or a figure draws from it.
void PrepareShownArt(const Node& screen);
/// Puts the pages of the pictures and figures under `root`, shown or not yet, on the device over the next frames, as
/// PrepareShownArt does: for rows that come in a moment after their screen opens, such as the order bar's. Without
/// `drawnSmall`, a page comes with only the copies that its pictures have been drawn at, or stand small enough to be
/// drawn at, as for a floor of the town that is about to scroll into view; with it, also with those that its pictures
/// are drawn small enough to need.
void PrepareComingArt(const Node& root, bool drawnSmall = true);
/// Lets the pages of the pictures and figures under `root` go once some frames have been drawn without them (see
/// Texture::GiveUpUnlessDrawn): for a screen that has closed, whose pages would otherwise stand beside the next
/// screen's until the budget wanted their room. Those that the next screen draws stay, and so do those of the
/// pictures under `kept`, shown or not, such as the next screen's parts that come into view as it scrolls or a window
/// that it opens at a tap.
void LetArtGo(const Node& root, std::initializer_list<const Node*> kept = {});
