#pragma once

class Rig;

/// Lets the figure on a card cheer when it is tapped, but not again before it has finished.
class Cheer {
public:
    /// The figure stands idle, and may cheer at once.
    void Rest(Rig& figure);
    /// This object must live as long as the figure.
    void Play(Rig& figure);

private:
    bool m_bCeremony = false;
};
