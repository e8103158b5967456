// The names of the game's named messages: the protocol between its components. Every sender and
// every receiver's registration uses these constants, so a misspelt name fails to compile.
//
// Each message goes to the target object's components only, unless marked "upward" (the target,
// then its ancestors, nearest first); it carries no argument unless one is noted. A receiving
// operation takes no parameter, or one of the argument's kind.
#pragma once

#include "engine/core/name.hpp"

namespace gf::game::msg {

inline constexpr Name Accion{"Accion"};
inline constexpr Name Action{"Action"};
inline constexpr Name Action2{"Action2"};
inline constexpr Name ActivaDesactivaSoltarObjeto{"ActivaDesactivaSoltarObjeto"};
inline constexpr Name ActivaElAnimator{"ActivaElAnimator"};
inline constexpr Name ActivaElBoxVendedor{"ActivaElBoxVendedor"};
inline constexpr Name ActivaExplo{"ActivaExplo"};
inline constexpr Name ActivaPlayerController{"ActivaPlayerController"};
inline constexpr Name ActivarBisagras{"ActivarBisagras"};
inline constexpr Name ActivaScriptPalanca{"ActivaScriptPalanca"};
inline constexpr Name PausaScriptPalanca{"PausaScriptPalanca"};
inline constexpr Name ActivaSecu{"ActivaSecu"};
inline constexpr Name ActivaSecuVuelve{"ActivaSecuVuelve"};
inline constexpr Name ActivaSelectorDeNiveles{"ActivaSelectorDeNiveles"};
inline constexpr Name ActivaSelectorDeNiveleMundo1{"ActivaSelectorDeNiveleMundo1"};
inline constexpr Name ActivaSelectorDeNiveleMundo2{"ActivaSelectorDeNiveleMundo2"};
inline constexpr Name ActivaSelectorDeNiveleMundo3{"ActivaSelectorDeNiveleMundo3"};
// upward; int: hearts lost by the player, or no argument: a hit on an enemy, vase, wall or bullet
inline constexpr Name AddDamage{"AddDamage"};
// int: hearts gained, upward
inline constexpr Name AddHealth{"AddHealth"};
inline constexpr Name Ani{"Ani"};
inline constexpr Name AniLLave{"AniLLave"};
inline constexpr Name AnimatorSubeySubePlataforma{"AnimatorSubeySubePlataforma"};
inline constexpr Name ApareceKey{"ApareceKey"};
inline constexpr Name DesapareceKey{"DesapareceKey"};
inline constexpr Name ApareceCubo{"ApareceCubo"};
inline constexpr Name DesapareceCubo{"DesapareceCubo"};
inline constexpr Name Cae{"Cae"};
inline constexpr Name CaenRocas{"CaenRocas"};
inline constexpr Name Caer{"Caer"};
inline constexpr Name CambiarElRB2D{"CambiarElRB2D"};
inline constexpr Name CambiarTarget{"CambiarTarget"};
inline constexpr Name CambioDeAngulo{"CambioDeAngulo"};
inline constexpr Name CambioDeAngulo2{"CambioDeAngulo2"};
inline constexpr Name CambioDeIdiomaCoinsEspanol{"CambioDeIdiomaCoinsEspanol"};
inline constexpr Name CambioDeIdiomaCoinsIngles{"CambioDeIdiomaCoinsIngles"};
// the enemy's "Shoot" animation, at its firing frame
inline constexpr Name CanShoot{"CanShoot"};
inline constexpr Name CmbiaElThema{"CmbiaElThema"};
inline constexpr Name CmbiaElThema2{"CmbiaElThema2"};
// int: coins
inline constexpr Name CoinsActuales{"CoinsActuales"};
// int: health
inline constexpr Name ContadorDeVida{"ContadorDeVida"};
// int: health
inline constexpr Name CorazonesActuales{"CorazonesActuales"};
inline constexpr Name CuboDestrudioParaFalseTieneCubo{"CuboDestrudioParaFalseTieneCubo"};
inline constexpr Name DesactivaMusicFondo{"DesactivaMusicFondo"};
inline constexpr Name DesactivaPlayerController{"DesactivaPlayerController"};
inline constexpr Name DestruirCubo{"DestruirCubo"};
inline constexpr Name FinalizaDialogoPlayer{"FinalizaDialogoPlayer"};
// upward
inline constexpr Name Flip{"Flip"};
// upward
inline constexpr Name flipDerecha{"flipDerecha"};
inline constexpr Name FreezeAni{"FreezeAni"};
inline constexpr Name FreezeAniLLAve{"FreezeAniLLAve"};
inline constexpr Name GeneradorDeMoneda{"GeneradorDeMoneda"};
inline constexpr Name Hide{"Hide"};
// string: language code, upward
inline constexpr Name idiomaCargadoRecibido{"idiomaCargadoRecibido"};
// string: language code, upward
inline constexpr Name idiomaElegido{"idiomaElegido"};
// string: language code, upward
inline constexpr Name IdiomaElegidoRecibidor{"IdiomaElegidoRecibidor"};
// string: language code, upward
inline constexpr Name IdiomaElegidoRecibidorAdReward{"IdiomaElegidoRecibidorAdReward"};
inline constexpr Name Impulso{"Impulso"};
inline constexpr Name InteractuarTouchUp{"InteractuarTouchUp"};
inline constexpr Name llavejoint{"llavejoint"};
inline constexpr Name LoopImg{"LoopImg"};
// int: coins
inline constexpr Name MonedasActualesRecibidorDD{"MonedasActualesRecibidorDD"};
inline constexpr Name NoQuedanMonedas{"NoQuedanMonedas"};
inline constexpr Name PlayerFreezeCinematicas{"PlayerFreezeCinematicas"};
inline constexpr Name PlayerFreezeEnDialogos{"PlayerFreezeEnDialogos"};
inline constexpr Name PlayerFreezeGeneral{"PlayerFreezeGeneral"};
inline constexpr Name PlayerFreezeGeneralReanudar{"PlayerFreezeGeneralReanudar"};
inline constexpr Name PlayerNivel3PalancaBisagra{"PlayerNivel3PalancaBisagra"};
inline constexpr Name PlayerPortal{"PlayerPortal"};
inline constexpr Name PlayerPortalCubo{"PlayerPortalCubo"};
inline constexpr Name PuertaSeActivaYSube{"PuertaSeActivaYSube"};
// bool: muted, upward
inline constexpr Name RecibidorDeMute{"RecibidorDeMute"};
// bool: muted
inline constexpr Name RecibidorDeSonido{"RecibidorDeSonido"};
inline constexpr Name ResetTimeForAdVideo{"ResetTimeForAdVideo"};
// upward
inline constexpr Name RevivirPlayer{"RevivirPlayer"};
inline constexpr Name ShowInterstitial{"ShowInterstitial"};
// upward
inline constexpr Name StartCrusher{"StartCrusher"};
inline constexpr Name TargetAparece{"TargetAparece"};
inline constexpr Name TextoDelBotonVideoRewar{"TextoDelBotonVideoRewar"};
// int: health
inline constexpr Name VidaActualRecibidor{"VidaActualRecibidor"};

// The camera cinematic trigger sends a message whose name the scene holds; it is interned when
// the scene loads.

}  // namespace gf::game::msg
