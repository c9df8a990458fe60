from _battlefield import scene

scene("dusk")
