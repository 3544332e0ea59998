#pragma once
// The store a build is made for; it picks the device code of every server
// request and the platform name of analytics.
enum class StoreMarket : int {
  Unknown = 0,
  GooglePlay = 1,
  AppStore = 2,
  AmazonStore = 3,
  OneStore = 4,
  Canvas = 5,
};
