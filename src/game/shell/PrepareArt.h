#pragma once

class Node;

/// Puts the pages of every picture under `root`, hidden parts and templates too, on the device now, with their smaller
/// copies when `drawnSmall` (for pictures that fly, shrink or stand small in slots), so that a moment of the screen
/// never waits for a page to be read, or read again with those copies. Nothing without a graphics device.
void PrepareArt(const Node& root, bool drawnSmall);
