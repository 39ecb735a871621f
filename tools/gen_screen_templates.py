#!/usr/bin/env python3
# Writes the screen templates under assets/templates/screens for the 1080 x 1920 canvas.
# Run from the repository root; edit the layout here, not in the JSON. With names given
# (gen_screen_templates.py ShopPanel CheckInPanel), only those templates are written.
import json, os, sys
OUT = "assets/templates/screens"
ONLY = set(sys.argv[1:])

def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "engine::RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))

def image(color):
    return {"type": "engine::Image", "color": list(color)}

def text(s, size, color=(1, 1, 1, 1), bold=True, align="MiddleCenter"):
    return {"type": "engine::Text", "text": s, "fontSize": size, "color": list(color),
            "alignment": align, "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}

def node(name, comps, children=None, active=True):
    n = {"name": name, "layer": "UI", "components": comps}
    if not active: n["active"] = False
    if children: n["children"] = children
    return n

def label(name, s, size, color=(1, 1, 1, 1), pos=(0, 0), box=None):
    return node(name, [rect(pos, box or (900, size * 1.6)), text(s, size, color)])

def button(name, s, pos, size, color, text_size=64, text_color=(1, 1, 1, 1), amin=(0.5, 0.5), group=False, extra=None):
    comps = [rect(pos, size, amin), image(color), {"type": "engine::Button"}, {"type": "Tarrowin::Audio::UIButtonSound"}]
    if group: comps.append({"type": "engine::CanvasGroup"})
    children = [node("Label", [rect((0, 0), (0, 0), (0, 0), (1, 1)), text(s, text_size, text_color)])]
    return node(name, comps, children + (extra or []))

def save(name, tree):
    if ONLY and name not in ONLY:
        return
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=2, ensure_ascii=False)
        f.write("\n")

DIM = (0.02, 0.03, 0.08, 0.82)
CARD = (0.13, 0.16, 0.30, 1)
GOLD = (1.0, 0.80, 0.20, 1)
GREEN = (0.20, 0.72, 0.33, 1)
BLUE = (0.18, 0.45, 0.90, 1)
RED = (0.85, 0.20, 0.22, 1)
GREY = (0.35, 0.38, 0.45, 1)
DARK = (0.08, 0.08, 0.12, 1)

# Home screen over the level.
side = [("SettingsButton", "SETTINGS", 160), ("SkinButton", "SKIN", -10), ("ShopButton", "SHOP", -180)]
home_children = [
    # A dark band keeps the title readable over whatever the level has behind it.
    node("GameStartPanel", [rect((0, 560), (1080, 320)), image((0.02, 0.03, 0.08, 0.55)), {"type": "engine::CanvasGroup"}], [
        label("Title", "TARROWIN", 130, GOLD, (0, 60)),
        label("Subtitle", "Tap a spot to swing, strike every enemy", 40, (0.9, 0.92, 1, 1), (0, -80)),
    ]),
    # The name stays up during play, so it sits in the top band, clear of the level.
    node("LevelNameText", [rect((0, -150), (460, 100), (0.5, 1)), {"type": "engine::CanvasGroup"}, text("LEVEL 1", 64, (1, 1, 1, 1))]),
    node("CoinRow", [rect((380, 860), (280, 90)), image((0, 0, 0, 0.45))], [
        node("CoinIcon", [rect((-95, 0), (60, 60)), image(GOLD)]),
        node("CoinText", [rect((35, 0), (180, 90)), text("0", 64, GOLD)]),
    ]),
    button("StartGameButton", "TAP TO PLAY", (0, -520), (720, 200), GREEN, 80, group=True),
]
for name, s, y in side:
    home_children.append(button(name, s, (-420, y), (200, 150), BLUE, 38, group=True))
home_children.append(button("CheckInButton", "DAILY", (-420, -350), (200, 150), BLUE, 38, group=True,
                            extra=[node("RedDot", [rect((70, 55), (44, 44)), image(RED)], active=False)]))
home_children.append(button("VerticalModeButton", "CLIMB", (420, 160), (180, 150), (0.55, 0.30, 0.85, 1), 44, group=True, extra=[
    node("LockMask", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image((0, 0, 0, 0.65))], [
        node("UnlockLevelText", [rect((0, -40), (180, 50)), text("10", 34, GOLD)]),
        label("LockLabel", "LOCKED", 30, (1, 1, 1, 1), (0, 20), (180, 50)),
    ]),
    node("BestHeightText", [rect((0, -100), (220, 50)), text("0m", 34, (1, 1, 1, 1))]),
    button("VerticalModeUnlockButton", "UNLOCK", (0, -180), (180, 90), GOLD, 36, DARK),
]))
save("HomePanel", node("HomePanel", [stretch(), {
    "type": "Tarrowin::Panels::HomePanel",
    "startGameButton": "StartGameButton", "settingsButton": "SettingsButton", "skinButton": "SkinButton",
    "shopButton": "ShopButton", "checkInButton": "CheckInButton", "checkInRedDot": "CheckInButton/RedDot",
    "verticalModeButton": "VerticalModeButton", "verticalModeLockMask": "VerticalModeButton/LockMask",
    "verticalModeUnlockButton": "VerticalModeButton/VerticalModeUnlockButton",
    "verticalModeUnlockLevelText": "VerticalModeButton/LockMask/UnlockLevelText",
    "verticalModeBestHeightText": "VerticalModeButton/BestHeightText",
    "levelNameText": "LevelNameText", "gameStartPanel": "GameStartPanel"}], home_children))

# One enemy icon of the HUD.
save("EnemyIcon", node("EnemyIcon", [rect((0, 0), (84, 84)), image((1, 1, 1, 1))], [
    node("Face", [rect((0, 6), (48, 48)), image((0.86, 0.22, 0.24, 1))]),
]))

# The in-level HUD. A skill button shows its count in the top corner while the player has one,
# else what one more costs: the coin price when affordable, an advert otherwise, and "+N".
def skill_parts(price, reward):
    return [
        node("CountText", [rect((-34, -34), (90, 90), (1, 1)), text("1", 60, GOLD)]),
        node("AdPanel", [rect((0, 34), (200, 60), (0.5, 0)), image(DARK)], [
            node("Label", [stretch(), text("AD", 40, (1, 1, 1, 1))])], active=False),
        node("CoinPanel", [rect((0, 34), (200, 60), (0.5, 0)), image(GOLD)], [
            node("PriceText", [stretch(), text(price, 44, DARK)])], active=False),
        node("RewardCountText", [rect((40, -30), (100, 70), (0, 1)), text(reward, 44, GOLD)], active=False),
        node("CooldownFill", [stretch(), image((0, 0, 0, 0.55))], active=False),
    ]

hud_children = [
    node("RedGlowOverlay", [stretch(), image((1, 0, 0, 1)), {"type": "engine::CanvasGroup", "alpha": 0}], active=False),
    node("EnemyCountPanel", [rect((0, -250), (900, 110), (0.5, 1)), {"type": "engine::CanvasGroup"}]),
    button("QuitButton", "II", (-440, -150), (130, 130), (0.1, 0.1, 0.15, 0.8), 60, amin=(0.5, 1), group=True),
    button("BuffSpeedButton", "SPEED", (-220, 200), (260, 200), BLUE, 54, amin=(0.5, 0), group=True, extra=skill_parts("200", "+2")),
    button("BuffStrengthButton", "POWER", (220, 200), (260, 200), RED, 54, amin=(0.5, 0), group=True, extra=skill_parts("300", "+1")),
    node("CountdownPanel", [rect((0, -300), (380, 150), (0.5, 1)), image((0.1, 0.1, 0.15, 0.85))], active=False),
    node("CountdownText", [rect((0, -300), (380, 150), (0.5, 1)), text("0s", 96, (1, 1, 1, 1))], active=False),
    node("CountdownBonusText", [rect((260, -300), (200, 100), (0.5, 1)), text("+0s", 64, GOLD)], active=False),
]
save("InGamePanel", node("InGamePanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::InGamePanel",
    "enemyCountPanel": "EnemyCountPanel", "quitButton": "QuitButton",
    "buffSpeedHeroSkillButton": "BuffSpeedButton", "buffStrengthHeroSkillButton": "BuffStrengthButton",
    "buffSpeedCooldownFill": "BuffSpeedButton/CooldownFill", "buffStrengthCooldownFill": "BuffStrengthButton/CooldownFill",
    "buffSpeedSkillCountText": "BuffSpeedButton/CountText", "buffStrengthSkillCountText": "BuffStrengthButton/CountText",
    "buffSpeedAdImagePanel": "BuffSpeedButton/AdPanel", "buffStrengthAdImagePanel": "BuffStrengthButton/AdPanel",
    "buffSpeedCoinPanel": "BuffSpeedButton/CoinPanel", "buffStrengthCoinPanel": "BuffStrengthButton/CoinPanel",
    "buffSpeedCoinPriceText": "BuffSpeedButton/CoinPanel/PriceText", "buffStrengthCoinPriceText": "BuffStrengthButton/CoinPanel/PriceText",
    "buffSpeedRewardCountText": "BuffSpeedButton/RewardCountText", "buffStrengthRewardCountText": "BuffStrengthButton/RewardCountText",
    "countdownText": "CountdownText", "countdownPanel": "CountdownPanel", "countdownBonusText": "CountdownBonusText",
    "enemyIconPrefab": "templates/screens/EnemyIcon", "redGlowOverlay": "RedGlowOverlay", "rootCanvasGroup": "."}],
    hud_children))

# The victory panel with its reward slider.
zones = [("x1", 0.4, (0.30, 0.55, 0.95, 1)), ("x2", 0.3, (0.25, 0.75, 0.40, 1)),
         ("x3", 0.2, (0.95, 0.65, 0.15, 1)), ("x5", 0.1, (0.90, 0.25, 0.25, 1))]
bar_w, x = 840, -420
zone_nodes = []
for name, w, c in zones:
    width = bar_w * w
    zone_nodes.append(node("Zone" + name, [rect((x + width / 2, 0), (width, 110)), image(c)],
                           [node("Label", [rect((0, 0), (0, 0), (0, 0), (1, 1)), text(name, 46, (1, 1, 1, 1))])]))
    x += width
zone_nodes.append(node("Marker", [rect((-390, 0), (60, 170)), image((1, 1, 1, 1))], [
    node("Tip", [rect((0, 0), (24, 150)), image(DARK)])]))
victory_children = [
    node("Dim", [stretch(), image(DIM)]),
    node("Card", [rect((0, 40), (960, 1300)), image(CARD)], [
        label("Title", "VICTORY!", 130, GOLD, (0, 520)),
        label("RewardLabel", "Stop the marker for more coins", 42, (0.9, 0.92, 1, 1), (0, 380)),
        node("RewardBar", [rect((0, 200), (bar_w, 110)), image(DARK)], zone_nodes),
        node("AwardRow", [rect((0, 10), (600, 140))], [
            node("CoinIcon", [rect((-170, 0), (100, 100)), image(GOLD)]),
            node("AwardCoinText", [rect((60, 0), (300, 140)), text("50", 100, GOLD)]),
        ]),
        button("SliderConfirmButton", "WATCH AD: MULTIPLY", (0, -200), (720, 190), GREEN, 60),
        button("ConfirmButton", "NO THANKS, GET 50", (0, -430), (600, 130), GREY, 46, group=True),
    ]),
]
save("VictoryPanel", node("VictoryPanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::VictoryPanel", "m_PanelId": "VictoryPanel", "m_CanvasLayer": "Popup",
    "confirmButton": "Card/ConfirmButton", "rewardSliderSystem": "."}, {
    "type": "Tarrowin::Panels::RewardSliderSystem", "rewardBar": "Card/RewardBar", "slider": "Card/RewardBar/Marker",
    "awardCoinText": "Card/AwardRow/AwardCoinText", "confirmSliderButton": "Card/SliderConfirmButton"}],
    victory_children))

# The defeat panel.
save("DefeatPanel", node("DefeatPanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::DefeatPanel", "confirmButton": "Card/HomeButton", "adButton": "Card/RetryButton"}], [
    node("Dim", [stretch(), image(DIM)]),
    node("Card", [rect((0, 40), (960, 1100)), image(CARD)], [
        label("Title", "DEFEATED", 130, RED, (0, 400)),
        label("Hint", "The enemies got you this time", 44, (0.9, 0.92, 1, 1), (0, 240)),
        button("RetryButton", "RETRY", (0, -20), (720, 200), GREEN, 80),
        button("HomeButton", "HOME", (0, -300), (520, 150), GREY, 56, group=True),
    ]),
]))

# The climbing run's revive offer.
save("RevivePanel", node("RevivePanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::RevivePanel", "m_PanelId": "RevivePanel", "m_CanvasLayer": "Popup",
    "m_ReviveButton": "Card/ReviveButton", "m_SkipButton": "Card/SkipButton", "m_CountdownText": "Card/CountdownText"}], [
    node("Dim", [stretch(), image(DIM)]),
    node("Card", [rect((0, 40), (960, 1100)), image(CARD)], [
        label("Title", "REVIVE?", 120, GOLD, (0, 400)),
        node("CountdownText", [rect((0, 160), (400, 260)), text("5", 220, (1, 1, 1, 1))]),
        button("ReviveButton", "WATCH AD TO REVIVE", (0, -120), (760, 200), GREEN, 56),
        button("SkipButton", "SKIP", (0, -360), (420, 130), GREY, 52, group=True),
    ]),
]))

SOUND = {"type": "Tarrowin::Audio::UIButtonSound"}

def sprite_image(path, color=(1, 1, 1, 1), raycast=True):
    c = {"type": "engine::Image", "color": list(color), "sprite": path}
    if not raycast: c["raycastTarget"] = False
    return c

# The settings page, over the home screen; the switches play their own click.
def switch_row(name, caption, y):
    return node(name + "Row", [rect((0, y), (760, 140))], [
        node("Icon", [rect((-300, 0), (110, 110)), sprite_image("ui/toggle_on.png", raycast=False)]),
        node("Label", [rect((-40, 0), (380, 120)), text(caption, 60, (1, 1, 1, 1), align="MiddleLeft")]),
        node("Switch", [rect((270, 0), (220, 110)), sprite_image("ui/switch_off.png"),
                        {"type": "engine::Toggle", "isOn": True, "graphic": "PanelRoot/Card/%sRow/Switch/Checkmark" % name}], [
            node("Checkmark", [stretch(), sprite_image("ui/switch_on.png", raycast=False)])]),
    ])

save("SettingPanel", node("SettingPanel", [stretch(), {
    "type": "Tarrowin::Panels::SettingPanel", "panelRoot": "PanelRoot", "closeButton": "PanelRoot/Card/CloseButton",
    "backgroundMusicToggle": "PanelRoot/Card/MusicRow/Switch", "soundEffectsToggle": "PanelRoot/Card/SoundRow/Switch",
    "vibrationToggle": "PanelRoot/Card/VibrationRow/Switch", "bgmToggleIcon": "PanelRoot/Card/MusicRow/Icon",
    "soundEffectsToggleIcon": "PanelRoot/Card/SoundRow/Icon", "vibrationToggleIcon": "PanelRoot/Card/VibrationRow/Icon",
    "OnIcon": "ui/toggle_on.png", "OffIcon": "ui/toggle_off.png"}], [
    node("PanelRoot", [stretch(), {"type": "engine::CanvasGroup"}], [
        node("Dim", [stretch(), image(DIM)]),
        node("Card", [rect((0, 40), (900, 1040)), image(CARD)], [
            label("Title", "SETTINGS", 110, GOLD, (0, 390)),
            node("Divider", [rect((0, 290), (760, 6)), image((1, 1, 1, 0.15))]),
            switch_row("Music", "MUSIC", 160),
            switch_row("Sound", "SOUND", 0),
            switch_row("Vibration", "VIBRATION", -160),
            button("CloseButton", "CLOSE", (0, -380), (480, 140), BLUE, 60),
        ]),
    ]),
]))

# The rating prompt, opened by the panel manager.
stars = [node("Star%d" % (i + 1), [rect((-340 + 170 * i, 0), (150, 150)), sprite_image("ui/star.png"),
                                   {"type": "engine::Button"}, SOUND]) for i in range(5)]
save("ReviewPanel", node("ReviewPanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::ReviewPanel", "m_PanelId": "ReviewPanel", "m_CanvasLayer": "Popup",
    "submitButton": "Card/SubmitButton", "closeButton": "Card/CloseButton",
    "starImages": ["Card/Stars/Star%d" % (i + 1) for i in range(5)],
    "rewardBgImage": "Card/Reward", "rewardImage": "Card/Reward/Coin", "rewardText": "Card/Reward/Amount",
    "claimedOverlayImage": "Card/Reward/ClaimedOverlay",
    "normalBgSprite": "ui/reward_bg.png", "fiveStarBgSprite": "ui/reward_bg_five.png"}], [
    node("Dim", [stretch(), image(DIM)]),
    node("Card", [rect((0, 40), (960, 1240)), image(CARD)], [
        label("Title", "ENJOYING TARROWIN?", 70, GOLD, (0, 500)),
        label("Hint", "Tap the stars to rate the game", 44, (0.9, 0.92, 1, 1), (0, 390)),
        node("Stars", [rect((0, 210), (860, 170))], stars),
        node("Reward", [rect((0, -50), (720, 240)), sprite_image("ui/reward_bg.png", raycast=False)], [
            label("Caption", "FIRST 5 STARS", 40, (1, 1, 1, 0.85), (0, 75), (700, 60)),
            node("Coin", [rect((-130, -25), (120, 120)), sprite_image("ui/coin.png", raycast=False)]),
            node("Amount", [rect((60, -25), (260, 130)), text("500", 96, (1, 1, 1, 1))]),
            node("ClaimedOverlay", [stretch(), image((0.02, 0.03, 0.08, 0.6))], [
                label("Stamp", "CLAIMED", 80, (0.35, 0.9, 0.45, 1), (0, 0), (700, 140))], active=False),
        ]),
        button("SubmitButton", "SUBMIT", (0, -340), (620, 170), GREEN, 70),
        button("CloseButton", "LATER", (0, -520), (420, 120), GREY, 52),
    ]),
]))

# One cell of the skins list: plate, icon with its badge, label or price, and the action button.
save("SkinItem", node("SkinItem", [rect((0, 0), (840, 170)), {
    "type": "Tarrowin::Panels::SkinPreviewItem", "iconImage": "Icon", "highlightBorder": "Border",
    "backgroundImage": "Background", "sourceText": "SourceText", "actionButton": "ActionButton",
    "acquisitionIcon": "Icon/Badge"}, {"type": "engine::Image", "color": [0, 0, 0, 0]}], [
    node("Background", [stretch(), sprite_image("ui/cell_coin.png", raycast=False)]),
    node("Icon", [rect((-300, 0), (140, 140)), {"type": "engine::Image", "color": [1, 1, 1, 1], "raycastTarget": False}], [
        node("Badge", [rect((60, -55), (64, 64)), sprite_image("ui/coin.png", raycast=False)])]),
    node("SourceText", [rect((-30, 0), (360, 120)), text("", 64, GOLD)]),
    button("ActionButton", "SELECT", (270, 0), (230, 110), GREEN, 44),
    node("Border", [stretch(), sprite_image("ui/cell_border.png", raycast=False)]),
]))

# The preview figure and its camera, which draws only the figure's layer into the display's texture.
PREVIEW = "PreviewRig/HeroPreview/Pivot/Figure/"
def preview_path(p): return PREVIEW + p[len("Model/"):]
hero_skin = next(c for c in json.load(open("assets/templates/characters/Hero.json"))["components"] if c["type"] == "PlayerSkinController")
preview_fields = {"hero3DModel": "PreviewRig/HeroPreview/Pivot", "heroesBaseRenderer": preview_path(hero_skin["heroesBaseRenderer"]),
                  "bodyPartRenderers": [preview_path(p) for p in hero_skin["bodyPartRenderers"]],
                  "helmetRenderer": preview_path(hero_skin["helmetRenderer"])}
def make_preview_rig(offset=(0, 0, 0)):
  return {"name": "PreviewRig", "position": list(offset), "layer": "HeroPreview", "components": [
    {"type": "Tarrowin::Panels::HeroPreviewCamera", "previewCamera": "PreviewRig/PreviewCamera", "display": "ModelDisplay",
     "textureWidth": 540, "textureHeight": 410}], "children": [
    {"name": "PreviewCamera", "layer": "HeroPreview", "position": [0, 0.4, -2.4], "components": [
        {"type": "engine::Camera", "orthographic": False, "fieldOfView": 30, "cullingMask": 4096,
         "backgroundColor": [0.12, 0.15, 0.28, 1]}]},
    {"template": "templates/characters/HeroPreview", "name": "HeroPreview"}]}
preview_rig = make_preview_rig()

# The skins screen: the turnable hero on top, the three groups as tabs, the list below.
tabs = [("Group1Button", "COINS", -300), ("Group2Button", "VIDEO", 0), ("Group3Button", "EMOJI", 300)]
save("SkinPanel", node("SkinPanel", [stretch(), {"type": "engine::CanvasGroup"}, {
    "type": "Tarrowin::Panels::SkinPanel", "m_PanelId": "SkinPanel", "m_CanvasLayer": "Fullscreen",
    "backButton": "BackButton", "heroModelViewer": "ModelDisplay", "scrollSnap": "List",
    "skinCatalog": "configs/SkinCatalog",
    "group1Button": "Tabs/Group1Button", "group2Button": "Tabs/Group2Button", "group3Button": "Tabs/Group3Button",
    "groupButtonNormalSprite": "ui/tab_normal.png", "groupButtonSelectedSprite": "ui/tab_selected.png",
    "group0ItemBackgroundSprite": "ui/cell_coin.png", "group1ItemBackgroundSprite": "ui/cell_ad.png",
    "group2ItemBackgroundSprite": "ui/cell_emoji.png"}], [
    node("Backdrop", [stretch(), image((0.06, 0.07, 0.14, 1))]),
    node("Stage", [rect((0, 470), (1080, 820)), image((0.12, 0.15, 0.28, 1))], [
        node("Floor", [rect((0, -330), (600, 60)), image((0.05, 0.06, 0.12, 0.8))])]),
    node("ModelDisplay", [rect((0, 470), (1080, 820)), {"type": "engine::RawImage", "color": [1, 1, 1, 1]},
                          dict({"type": "Tarrowin::Panels::HeroModelViewer", "modelViewerPanel": "ModelDisplay"}, **preview_fields)]),
    preview_rig,
    label("Title", "SKINS", 100, GOLD, (0, 860)),
    node("Hint", [rect((0, 110), (900, 60)), text("Drag to turn the hero", 38, (0.8, 0.84, 1, 0.8), bold=False)]),
    button("BackButton", "BACK", (-400, 860), (220, 110), GREY, 50),
    node("Tabs", [rect((0, 20), (960, 120))], [
        node(name, [rect((x, 0), (280, 110)), sprite_image("ui/tab_normal.png"), {"type": "engine::Button"}, SOUND], [
            node("Label", [stretch(), text(s, 50, (1, 1, 1, 1))])]) for name, s, x in tabs]),
    node("List", [rect((0, -500), (960, 880)), image((0.03, 0.04, 0.09, 0.7)), {"type": "engine::RectMask2D"},
                  {"type": "engine::ScrollRect", "content": "List/Content", "horizontal": False, "vertical": True},
                  {"type": "Tarrowin::Panels::SkinScrollSnap", "scrollRect": "List", "content": "List/Content",
                   "itemPrefab": "templates/screens/SkinItem", "coinAcquisitionIcon": "ui/coin.png",
                   "adAcquisitionIcon": "ui/badge_ad.png", "lockedAcquisitionIcon": "ui/badge_lock.png",
                   "defaultItemBackgroundSprite": "ui/cell_coin.png"}], [
        node("Content", [rect((0, 0), (960, 0), (0, 1), (1, 1), (0.5, 1)),
                         {"type": "engine::VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                          "padding": {"left": 0, "right": 0, "top": 30, "bottom": 30},
                          "childControlWidth": False, "childControlHeight": False,
                          "childForceExpandWidth": False, "childForceExpandHeight": False},
                         {"type": "engine::ContentSizeFitter", "verticalFit": "PreferredSize"}]),
    ]),
]))

# The skin a reward level grants, over the victory: the figure in it and the ways on.
# Its figure stands well aside from the skins screen's, so neither preview camera sees the other's.
collect_rig = make_preview_rig((50, 0, 0))
collect_rig["components"][0]["display"] = "Content/Card/ModelDisplay"
collect_rig["children"][0]["components"][0]["backgroundColor"] = [0.16, 0.20, 0.38, 1]
save("CollectPanel", node("CollectPanel", [stretch(), {
    "type": "Tarrowin::Panels::CollectPanel", "collectPanel": "Content", "confirmButton": "Content/Card/ConfirmButton",
    "applyButton": "Content/Card/ApplyButton", "closeButton": "Content/Card/CloseButton",
    "heroModelViewer": "Content/Card/ModelDisplay", "skinCatalog": "configs/SkinCatalog"}], [
    node("Content", [stretch(), {"type": "engine::CanvasGroup"}], [
        node("Dim", [stretch(), image(DIM)]),
        node("Card", [rect((0, 40), (960, 1400)), image(CARD)], [
            label("Title", "NEW SKIN!", 120, GOLD, (0, 590)),
            node("ModelDisplay", [rect((0, 130), (800, 760)), {"type": "engine::RawImage", "color": [1, 1, 1, 1]},
                                  dict({"type": "Tarrowin::Panels::HeroModelViewer", "modelViewerPanel": "Content/Card/ModelDisplay"},
                                       **preview_fields)]),
            button("ConfirmButton", "GET IT  (VIDEO)", (0, -380), (700, 160), GREEN, 62),
            button("ApplyButton", "EQUIP", (0, -380), (700, 160), GREEN, 70),
            button("CloseButton", "NO THANKS", (0, -570), (460, 120), GREY, 50),
        ]),
    ]),
    collect_rig,
]))

# The daily check-in page: six day cells in two rows and the wide seventh below them. The
# first text of a cell is its amount and its "RewardImage" the reward; CheckInPanel finds them.
def day_cell(day, pos, width, icon):
    return node("Day%d" % day, [rect(pos, (width, 320)), sprite_image("ui/reward_bg.png", raycast=False)], [
        node("Amount", [rect((0, -50), (width, 70)), text("0", 56, GOLD)]),
        node("RewardImage", [rect((0, 40), (110, 110)), sprite_image(icon, raycast=False)]),
        node("DayLabel", [rect((0, 125), (width, 60)), text("DAY %d" % day, 40, (1, 1, 1, 0.85))]),
        # Inside the cell, under the amount: it must not reach the row below.
        button("ClaimButton", "CLAIM", (0, -122), (200, 64), GREEN, 38),
    ])

day_cells = [day_cell(d + 1, (-290 + 290 * (d % 3), 300 - 360 * (d // 3)), 260, "ui/coin.png") for d in range(6)]
day_cells.append(day_cell(7, (0, -420), 840, "skins/Icon12.png"))
save("CheckInPanel", node("CheckInPanel", [stretch(), {
    "type": "Tarrowin::Panels::CheckInPanel", "panelRoot": "PanelRoot", "backButton": "PanelRoot/Card/BackButton",
    "claimedOverlaySprite": "ui/toggle_on.png", "debugNextDayButton": "PanelRoot/Card/DebugNextDayButton",
    "dailyRewardUIs": [{"rewardContainer": "PanelRoot/Card/Days/Day%d" % (d + 1)} for d in range(7)]}], [
    node("PanelRoot", [stretch(), {"type": "engine::CanvasGroup"}], [
        node("Dim", [stretch(), image(DIM)]),
        node("Card", [rect((0, 0), (960, 1640)), image(CARD)], [
            label("Title", "DAILY REWARDS", 96, GOLD, (0, 720)),
            label("Hint", "Come back every day for a new reward", 40, (0.9, 0.92, 1, 1), (0, 630)),
            node("Days", [rect((0, 60), (900, 1200))], day_cells),
            button("BackButton", "BACK", (0, -730), (420, 120), BLUE, 56),
            # A testing tool: the panel keeps it only where the developer tools are on.
            button("DebugNextDayButton", "NEXT DAY", (-345, -730), (210, 90), GREY, 34),
        ]),
    ]),
]))

# The shop: one row per product, its price on the buy button (ShopPanel writes it from the
# row's price). Prices are whole dollars.
shop_rows = [
    ("Coins500", "ui/coin.png", "500 COINS", {"price": 1, "productType": "Coins", "coinAmount": 500}),
    ("Coins3000", "ui/coin.png", "3000 COINS", {"price": 5, "productType": "Coins", "coinAmount": 3000}),
    ("Speed5", "ui/skill_speed.png", "5 SPEED SKILLS", {"price": 2, "productType": "Skill", "skillKind": "Speed", "skillCount": 5}),
    ("Strength5", "ui/skill_strength.png", "5 STRENGTH SKILLS",
     {"price": 2, "productType": "Skill", "skillKind": "Strength", "skillCount": 5}),
    # The skins screen labels skin 13 "SHOP": this row sells it.
    ("Skin13", "skins/Icon13.png", "HERO SKIN", {"price": 3, "productType": "Skin", "skinIndex": 13}),
    ("RemoveAds", "ui/toggle_off.png", "REMOVE ADS", {"price": 4, "productType": "RemoveAds"}),
]

def shop_row(i, name, icon, caption, item):
    return node(name, [rect((0, 420 - 185 * i), (860, 165)), sprite_image("ui/reward_bg.png", raycast=False)], [
        node("Icon", [rect((-340, 0), (120, 120)), sprite_image(icon, raycast=False)]),
        node("Caption", [rect((-60, 0), (420, 100)), text(caption, 46, (1, 1, 1, 1), align="MiddleLeft")]),
        button("BuyButton", "$%d" % item["price"], (300, 0), (220, 110), GREEN, 56),
    ])

save("ShopPanel", node("ShopPanel", [stretch(), {
    "type": "Tarrowin::ShopPanel", "panelRoot": "PanelRoot", "backButton": "PanelRoot/Card/BackButton",
    "shopItems": [dict({"button": "PanelRoot/Card/Rows/%s/BuyButton" % name}, **item) for name, _, _, item in shop_rows]}], [
    node("PanelRoot", [stretch(), {"type": "engine::CanvasGroup"}], [
        node("Dim", [stretch(), image(DIM)]),
        node("Card", [rect((0, 0), (960, 1640)), image(CARD)], [
            label("Title", "SHOP", 110, GOLD, (0, 720)),
            node("Rows", [rect((0, 60), (900, 1200))], [shop_row(i, *row) for i, row in enumerate(shop_rows)]),
            button("BackButton", "BACK", (0, -730), (420, 120), BLUE, 56),
        ]),
    ]),
]))

# The testing tools' trigger: an invisible square in the top-left corner of the home screen; a
# quick run of taps on it opens the debug window. It exists only with the developer tools on.
save("CheatPanel", node("CheatPanel", [stretch(), {
    "type": "Tarrowin::CheatPanel", "cheatTriggerButton": "CheatTrigger",
    "firstTimeRequiredClicks": 8, "normalRequiredClicks": 5, "clickTimeWindow": 0.4}], [
    node("CheatTrigger", [rect((90, -90), (180, 180), (0, 1)), image((1, 1, 1, 0)), {"type": "engine::Button"}, SOUND]),
]))
