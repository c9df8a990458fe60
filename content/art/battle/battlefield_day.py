from _battlefield import scene

scene("day")
