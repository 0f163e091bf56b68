#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;
struct CLimitedSaleItem;

/// What the player knows of one level of a chain.
struct Discovery {
    /// A level whose reward has been taken counts as made.
    static Discovery Of(const std::string& chain, int level);

    bool IsRewardWaiting() const { return made && !rewarded; }

    bool found = false, made = false, rewarded = false;
};

/// The look of one level in the book, which the cells of all the book's screens share.
struct BookCell {
    static void Describe(Schema<BookCell>& schema);

    /// Whether arrows stand between the chain's levels.
    static bool HasArrows(const std::string& chain);
    /// The chain's name, or "???" until one of its pieces is found.
    static std::string TitleOf(const std::string& chain);
    /// The chain's name, as it shows once one of its pieces is found.
    static std::string FoundTitleOf(const std::string& chain);
    /// Asks the player to buy a piece of the limited sale. `deliver` grants it, once it is paid for.
    static void Buy(Component* cell, const std::string& piece, std::function<void()> deliver);

    void Show(int level, Discovery discovery, bool arrow) const;
    /// Shows the sale tag if the piece is on sale, known, and has no reward waiting. Gives that offer, or null.
    const CLimitedSaleItem* ShowSaleTag(const std::string& piece) const;

    Ref<Image> ItemImage;
    Ref<Label> LevelText, SaleDiamond;
    Ref<Node> CurrentImage, BlankImage, ArrowImage, RewardButton, SaleTag;
};
