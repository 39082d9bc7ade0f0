#pragma once
// Amounts of the two currencies and premium ("energy"), with the purchase rule the
// client's invoice uses: what the player lacks in currencyA/currencyB may be filled up
// with premium at the rules' exchange rates; a price's own premium cannot be filled up.
#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

struct Money {
    double a = 0;  // "currencyA"
    double b = 0;  // "currencyB"
    double p = 0;  // "premium"

    static Money from(const json& v);  // a missing block or a plain number gives zeros
    json toJson() const;
    Money operator+(const Money& o) const { return {a + o.a, b + o.b, p + o.p}; }
    Money times(double f) const { return {a * f, b * f, p * f}; }
    bool isZero() const { return a == 0 && b == 0 && p == 0; }
    bool covers(const Money& price) const { return a >= price.a && b >= price.b && p >= price.p; }
};

// Premium that replaces the given amounts: per currency ceil(amount / rate), rate from
// the rules' "resourceforpremium" (1 where missing or 0).
double inPremium(const Money& amounts, const json& rules);
// Premium needed to fill up what `held` lacks of `price` in currencyA and currencyB.
double fillUpPremium(const Money& held, const Money& price, const json& rules);
// Charges `price` from `held`, filling up with premium where needed. False (and `held`
// unchanged) when even the fill-up cannot pay.
bool charge(Money& held, const Money& price, const json& rules);

}  // namespace devserver
