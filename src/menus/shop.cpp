#include "menus/shop.h"

#include <algorithm>
#include <string>

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/objects.h"
#include "engine/content/scenes.h"
#include "engine/core/singleton.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "menus/button_extension.h"
#include "progress/saturating.h"
#include "progress/save_system.h"

eng::Ref<Shop> Shop::Instance;

namespace {

eng::Text* stateText(eng::GameObject* item) {
  eng::GameObject* c = item ? item->child(3) : nullptr;
  return c ? c->getComponent<eng::Text>() : nullptr;
}

void setFrame(eng::GameObject* item, const eng::SpriteRef& sprite) {
  if (auto* img = item ? item->getComponent<eng::Image>() : nullptr) img->sprite = sprite;
}

template <class T>
eng::Ref<T> childComponent(eng::GameObject* o, size_t i) {
  eng::GameObject* c = o ? o->child(i) : nullptr;
  return eng::Ref<T>(c ? c->getComponent<T>() : nullptr);
}

}  // namespace

void Shop::awake() { eng::claimSingleton(Instance, this); }

eng::GameObject* Shop::itemAt(int i) const {
  eng::GameObject* list = ShopScrollView.get();
  return list && i >= 0 ? list->child(static_cast<size_t>(i)) : nullptr;
}

void Shop::showOwnedLook(eng::GameObject* item) {
  if (!item) return;
  eng::setShown(item->child(1), false);
  eng::setShown(item->child(2), false);
  if (eng::GameObject* t = item->child(3)) t->setActive(true);
}

void Shop::start() {
  player.LoadPLayer();
  temp_list = player.purchasedList ? *player.purchasedList : std::vector<int32_t>{};
  len = static_cast<int>(ShopItemsList.size());

  // Owned indices outside the skin table (a save from elsewhere, a shorter
  // table) are skipped; they stay in the record in case the table grows
  // back. Skin 0 is owned from the start, listed or not.
  for (int32_t k : temp_list)
    if (validIndex(k)) ShopItemsList[static_cast<size_t>(k)].IsPurchased = true;
  if (len > 0) ShopItemsList[0].IsPurchased = true;

  for (int i = 0; i < len; ++i) {
    const ShopItem& item = ShopItemsList[static_cast<size_t>(i)];
    eng::GameObject* clone = ItemTemplate ? eng::Objects::clone(ItemTemplate, ShopScrollView.get()) : nullptr;
    g = eng::Ref<eng::GameObject>(clone);
    if (!clone) continue;
    clone->name = "Item " + std::to_string(i);  // distinct paths for tools and tests
    if (auto* pic = childComponent<eng::Image>(clone, 0).get()) pic->sprite = item.Image;
    if (eng::GameObject* price = clone->child(2))
      if (auto* t = childComponent<eng::Text>(price, 0).get()) t->text = std::to_string(item.Price);
    SelectBtn = childComponent<eng::Button>(clone, 0);
    buyBtn = childComponent<eng::Button>(clone, 2);
    videoBtn = childComponent<eng::Button>(clone, 1);
    item_text = childComponent<eng::Text>(clone, 3);
    if (i == 0 || item.IsPurchased) {
      showOwnedLook(clone);
      if (auto* t = item_text.get()) t->text = kPurchased;
    }
    ButtonExtension::AddEventListener<int>(videoBtn.get(), i, [this](int k) { OnShopItemBtnClicked(k); }, this);
    ButtonExtension::AddEventListener<int>(SelectBtn.get(), i, [this](int k) { OnSelectItem(k); }, this);
    // The whole row selects too, so a tap need not find the small picture;
    // on a skin not owned it does nothing, as the picture does.
    ButtonExtension::AddEventListener<int>(clone->getComponent<eng::Button>(), i, [this](int k) { OnSelectItem(k); },
                                           this);
  }

  int selected = player.currentPlayer;
  if (!validIndex(selected) || !ShopItemsList[static_cast<size_t>(selected)].IsPurchased) {
    // Selecting skin 0 writes the mended record.
    eng::Log::write("shop: skin " + std::to_string(selected) + " cannot be worn; skin 0 selected");
    selected = 0;
  }
  OnSelectItem(selected);
}

void Shop::OnSelectItem(int itemIndex) {
  if (!validIndex(itemIndex) || !ShopItemsList[static_cast<size_t>(itemIndex)].IsPurchased) return;
  for (int j = 0; j < len; ++j) {
    eng::GameObject* item = itemAt(j);
    setFrame(item, normal_box);
    if (auto* t = stateText(item)) t->text = kPurchased;
  }
  player.LoadPLayer();
  eng::GameObject* chosen = itemAt(itemIndex);
  if (auto* t = stateText(chosen)) t->text = kSelected;
  setFrame(chosen, select_box);
  player.currentPlayer = itemIndex;
  SaveSystem::SavePlayer(player);
}

void Shop::OnShopItemBtnClicked(int itemIndex) {
  player.LoadPLayer();
  if (!validIndex(itemIndex)) return;
  ShopItem& item = ShopItemsList[static_cast<size_t>(itemIndex)];
  if (item.IsPurchased) return;
  // A negative price in content would pay the player: treat it as free.
  int32_t price = std::max<int32_t>(item.Price, 0);
  if (player.coins < price) {
    eng::popIn(nocoins_panel.get(), true, eng::PopEnd::None);
    return;
  }
  player.coins = SaturatingAdd(player.coins, -price);
  if (!player.purchasedList) player.purchasedList = std::make_shared<std::vector<int32_t>>();
  player.purchasedList->push_back(itemIndex);
  SaveSystem::SavePlayer(player);
  UpdateUI();
  item.IsPurchased = true;
  eng::GameObject* shown = itemAt(itemIndex);
  buyBtn = childComponent<eng::Button>(shown, 2);
  videoBtn = childComponent<eng::Button>(shown, 1);
  item_text = childComponent<eng::Text>(shown, 3);
  showOwnedLook(shown);
}

void Shop::UpdateUI() {
  player.LoadPLayer();
  std::string coins = std::to_string(player.coins);
  if (auto* t = txt_coins.get()) t->text = coins;
  if (auto* t = txt_coins_home.get()) t->text = coins;
}

void Shop::OpenShop() {
  eng::setShown(shopPanel.get(), true);
  UpdateUI();
}

void Shop::CloseShop() {
  UpdateUI();
  eng::setShown(shopPanel.get(), false);
}

void Shop::buyCoins() { eng::Scenes::load("SHOP"); }

eng::Setter<Shop::ShopItem> eng::FieldCodec<Shop::ShopItem>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_object()) c.fail("expected {\"Image\": sprite, \"Price\": coins, \"IsPurchased\": false}");
  Setter<SpriteRef> image = assign(SpriteRef());
  Setter<int> price = assign(0);
  Setter<bool> owned = assign(false);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "Image")
      image = FieldCodec<SpriteRef>::parse(it.value(), c.at("Image"));
    else if (it.key() == "Price")
      price = FieldCodec<int>::parse(it.value(), c.at("Price"));
    else if (it.key() == "IsPurchased")
      owned = FieldCodec<bool>::parse(it.value(), c.at("IsPurchased"));
    else
      c.at(it.key()).fail("unknown shop item field");
  }
  return [image, price, owned](Shop::ShopItem& item, const LinkCtx& l) {
    image(item.Image, l);
    price(item.Price, l);
    owned(item.IsPurchased, l);
  };
}

nlohmann::json eng::FieldCodec<Shop::ShopItem>::write(const Shop::ShopItem& item) {
  return {{"Image", FieldCodec<SpriteRef>::write(item.Image)}, {"Price", item.Price}, {"IsPurchased", item.IsPurchased}};
}

void Shop::bind() {
  eng::Registry::global()
      .add<Shop>("Shop")
      .field("ShopItemsList", &Shop::ShopItemsList)
      .field("ItemTemplate", &Shop::ItemTemplate)
      .field("shopPanel", &Shop::shopPanel)
      .field("nocoins_panel", &Shop::nocoins_panel)
      .field("g", &Shop::g)
      .field("ShopScrollView", &Shop::ShopScrollView)
      .field("buyBtn", &Shop::buyBtn)
      .field("SelectBtn", &Shop::SelectBtn)
      .field("videoBtn", &Shop::videoBtn)
      .field("item_text", &Shop::item_text)
      .field("txt_coins", &Shop::txt_coins)
      .field("txt_coins_home", &Shop::txt_coins_home)
      .field("select_box", &Shop::select_box)
      .field("normal_box", &Shop::normal_box)
      .field("temp_list", &Shop::temp_list)
      .field("len", &Shop::len)
      .op("OpenShop", &Shop::OpenShop)
      .op("CloseShop", &Shop::CloseShop)
      .op("buyCoins", &Shop::buyCoins);
}
