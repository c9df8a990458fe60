from _battlefield import scene

scene("night")
