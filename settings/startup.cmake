# start-up settings and the settings window
