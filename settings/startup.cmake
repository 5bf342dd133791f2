# settings: startup
