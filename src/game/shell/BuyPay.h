#pragma once

/// What the buy confirmation asks the player to pay with. `None` shows only an OK button.
enum class BuyPay { Gold, Diamond, Star, AD, Use, None };
