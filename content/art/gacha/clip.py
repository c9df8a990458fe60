"""The draw clip's own textures for its meshes: the warm glow at the edges of the screen, which the screen filter
pulses over the whole clip."""
from _look import Picture, write


def vignette():
    p = Picture(256, 128)
    p.add("rect", width=256, height=128,
          fill=p.radial(("#ffffff00", "#ffffff00", "#ffffff"), 'cx="50%" cy="50%" r="72%"'))
    return p


write({"gacha_vignette": vignette()})
