/*
 * Reads amounts out of JSON and settles purchases with them: charge() has fillUpPremium() and
 * inPremium() turn the shortfall in the two currencies into premium, and changes the balance only
 * after the premium is known to suffice.
 */
#include "Money.h"

#include <cmath>

namespace devserver {

static double num(const json& o, const char* k) {
    auto it = o.find(k);
    return it != o.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<double>() : 0.0;
}

Money Money::from(const json& v) {
    if (!v.is_object()) return {};
    return {num(v, "currencyA"), num(v, "currencyB"), num(v, "premium")};
}

json Money::toJson() const { return json{{"currencyA", a}, {"currencyB", b}, {"premium", p}}; }

double inPremium(const Money& m, const json& rules) {
    Money rate = Money::from(rules.value("resourceforpremium", json::object()));
    // At a rate of 50 a shortfall of 120 costs ceil(2.4) = 3 premium.
    auto part = [](double amount, double r) { return amount <= 0 ? 0.0 : std::ceil(amount / (r > 0 ? r : 1.0)); };
    return part(m.a, rate.a) + part(m.b, rate.b) + part(m.p, rate.p);
}

double fillUpPremium(const Money& held, const Money& price, const json& rules) {
    Money missing{std::max(0.0, price.a - held.a), std::max(0.0, price.b - held.b), 0};
    return inPremium(missing, rules);
}

bool charge(Money& held, const Money& price, const json& rules) {
    // Subtracting a negative price would raise the balance.
    if (price.a < 0 || price.b < 0 || price.p < 0) return false;
    double fill = fillUpPremium(held, price, rules);
    if (held.p - price.p - fill < 0) return false;
    held.a = std::max(0.0, held.a - price.a);
    held.b = std::max(0.0, held.b - price.b);
    held.p -= price.p + fill;
    return true;
}

}  // namespace devserver
