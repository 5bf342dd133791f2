# settings: skins
