// The vendor's interaction areas, one on each side: the vendor turns to whoever walks up, and the
// player's interaction opens either the vendor's dialogue or, for a shop-only vendor, the shop.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/ui_image.hpp"
#include "flow/Messages.hpp"

namespace gf {
class Sprite;
}

namespace gf::game {

// What tells one area of the family from another.
struct MiembroDelVendedor {
  // On the vendor itself: un-mirrors the vendor's sprite and answers "flipDerecha". Otherwise on
  // the child on the vendor's right side, which asks the vendor upward to face right.
  bool en_el_vendedor;
  // Opens the shop with time stopped; otherwise the vendor's dialogue with the player frozen.
  bool abre_la_tienda;
};

inline constexpr MiembroDelVendedor kVendedorActivaroDeCanvasDialogos{true, false};
inline constexpr MiembroDelVendedor kVendedorActivaroDeCanvasDialogosFlip{false, false};
inline constexpr MiembroDelVendedor kActivarRectTransform{true, true};
inline constexpr MiembroDelVendedor kFlip{false, true};

// The behaviour every area shares; members differ only in their table entry and in which of
// these fields they show to scenes.
class AreaDelVendedor : public Component {
 public:
  // ---- the dialogue members
  ObjectRef CanvasDialogos;  // the vendor's dialogue panel
  ObjectRef Senaletica;      // the hint over the vendor, hidden while talking
  ObjectRef BotonPausa;
  // ---- the shop members
  Ref<UiPanel> MenuCompras;
  ObjectRef GridMenuCompras;
  ObjectRef HUDHealth, HUDCoins;
  ObjectRef BotonPause;
  // ---- all of them
  bool EsVersionMovil = false;  // the touch build: the on-screen controls go while it is open
  ObjectRef ControlesMoviles;
  ObjectRef Player;

  void on_create() override;
  void on_trigger_enter(Shape& other) override;
  // The vendor faces right (members on the vendor itself).
  void flipDerecha();

 protected:
  explicit AreaDelVendedor(const MiembroDelVendedor& miembro) : miembro_(miembro) {}

  template <class T>
  static void describe_member(TypeBuilder<T>& t, const MiembroDelVendedor& m) {
    if (m.abre_la_tienda)
      t.template field<&T::MenuCompras>("MenuCompras")
          .template field<&T::GridMenuCompras>("GridMenuCompras")
          .template field<&T::HUDHealth>("HUDHealth")
          .template field<&T::HUDCoins>("HUDCoins")
          .template field<&T::BotonPause>("BotonPause");
    else
      t.template field<&T::CanvasDialogos>("CanvasDialogos")
          .template field<&T::Senaletica>("Senaletica")
          .template field<&T::BotonPausa>("BotonPausa");
    t.template field<&T::EsVersionMovil>("EsVersionMovil")
        .template field<&T::ControlesMoviles>("ControlesMoviles")
        .template field<&T::Player>("Player");
    if (m.en_el_vendedor) t.template op<&T::flipDerecha>(msg::flipDerecha);
  }

 private:
  void AbrirDialogo();
  void AbrirTienda();
  void SoltarControlesMoviles();

  const MiembroDelVendedor& miembro_;
  Sprite* sprite_ = nullptr;  // the vendor's, on the members on the vendor itself
};

// A member, registered under its own name (economy_types.cpp).
template <const MiembroDelVendedor& M>
class Vendedor final : public AreaDelVendedor {
 public:
  Vendedor() : AreaDelVendedor(M) {}
  static void describe(TypeBuilder<Vendedor>& t) { describe_member(t, M); }
};

}  // namespace gf::game
