// The ball skin shop, a panel of the main menu: one shop item per skin in
// skin-table order. Owned skins can be selected (currentPlayer), others
// bought with coins; too few coins pop in the no-coins panel.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progress/player.h"

class Shop : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  struct ShopItem {
    eng::SpriteRef Image;
    int32_t Price = 0;
    bool IsPurchased = false;
  };

  static eng::Ref<Shop> Instance;
  std::vector<ShopItem> ShopItemsList;
  eng::Ref<eng::Text> txt_coins;
  eng::Ref<eng::Text> txt_coins_home;
  eng::SpriteRef select_box;
  eng::SpriteRef normal_box;

  static constexpr const char* kPurchased = "PURCHASED";
  static constexpr const char* kSelected = "SELECTED";

  void OpenShop();
  void CloseShop();
  void buyCoins();

  void awake() override;
  void start() override;

 private:
  void OnSelectItem(int itemIndex);
  void OnShopItemBtnClicked(int itemIndex);
  void UpdateUI();
  bool validIndex(int i) const { return i >= 0 && i < static_cast<int>(ShopItemsList.size()); }
  // Children 1 and 2 hidden, the state text shown.
  static void showOwnedLook(eng::GameObject* item);
  eng::GameObject* itemAt(int i) const;

  eng::Template ItemTemplate;
  eng::Ref<eng::GameObject> shopPanel;
  eng::Ref<eng::GameObject> nocoins_panel;
  eng::Ref<eng::GameObject> g;
  eng::Ref<eng::GameObject> ShopScrollView;
  eng::Ref<eng::Button> buyBtn;
  eng::Ref<eng::Button> SelectBtn;
  eng::Ref<eng::Button> videoBtn;
  eng::Ref<eng::Text> item_text;
  Player player;
  std::vector<int32_t> temp_list;
  int len = 0;
};

template <>
struct eng::FieldCodec<Shop::ShopItem> {
  static const char* kind() { return "shop item"; }
  static Setter<Shop::ShopItem> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const Shop::ShopItem& item);
};
