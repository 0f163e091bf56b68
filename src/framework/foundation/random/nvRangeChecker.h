#pragma once

#include <string_view>
#include <vector>

/// "3~7", or "5" for 5 to 5.
struct nvRange {
    explicit nvRange(std::string_view text);

    /// Only the lower bound limits: what a level has unlocked stays unlocked.
    bool Check(int level) const { return level >= Min; }

    int Min = 0;
    int Max = 0;
};

/// Level ranges joined by ",". With none, no level passes.
class nvRangeChecker {
public:
    explicit nvRangeChecker(std::string_view text = {}) { Parse(text); }

    void Parse(std::string_view text);
    bool Check(int level) const;

private:
    std::vector<nvRange> m_listRange;
};

/// A range of discounts in percent, and its weight: "10~30:2".
struct nvSale {
    explicit nvSale(std::string_view text);

    int Sale() const;

    int Min = 0;
    int Max = 0;
    int Rate = 1;
};

/// Weighted discounts joined by ",": "10~30:2,50:1".
class nvSaleChecker {
public:
    explicit nvSaleChecker(std::string_view text = {}) { Parse(text); }

    void Parse(std::string_view text);
    /// Draws a discount as a fraction; 0 when there is none to draw.
    float Sale() const;

private:
    std::vector<nvSale> m_listRange;
};
