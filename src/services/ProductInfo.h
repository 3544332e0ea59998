#pragma once
// One product of the web-payment product list the social network answers
// (its "data" list, read by the social link), and the payload record of a
// web payment, which nothing reads yet.
#include <cstdint>
#include <string>
#include <utility>

class ProductInfo {
 public:
  ProductInfo(std::string productId, std::string priceText, std::string currencyCode, int32_t amountCents)
      : product_id(std::move(productId)),
        price(std::move(priceText)),
        price_currency_code(std::move(currencyCode)),
        price_amount_cents(amountCents) {}

  std::string product_id;
  std::string price;  // as the network shows it
  std::string price_currency_code;
  int32_t price_amount_cents = 0;
};

class c_Iap {
 public:
  std::string Payload;
};
